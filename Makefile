# Quick start: `make run` and `make test`. Everything else is optional.
.PHONY: deps configure build run test test-asan valgrind killtest bench fuzz fuzz-smoke art data install package clean \
  web web-deps web-serve web-test

JOBS ?= $(shell nproc)

# Where each build lives; override to keep several trees apart, e.g.
# `make test BUILD=/tmp/mybuild ASAN_BUILD=/tmp/mybuild-asan`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
export FUZZ_BUILD
WEB_BUILD ?= build-web
PORT ?= 8080

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake --preset dev -B $(BUILD) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The app alone (its target and resources, none of the tests or benchmarks).
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target nighttrail
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display found: to play without a window run $(BUILD)/nighttrail --headless --script FILE (see README)."; \
	  exit 1; \
	fi
	$(BUILD)/nighttrail $(ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite built by clang with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan -B $(ASAN_BUILD) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# A scripted headless game under valgrind's memcheck: no errors, no definite leaks.
valgrind: build
	@$(BUILD)/tests/test_app --gtest_filter='Valgrind.*'

# Hundreds of games killed at random moments, many of them inside a save.
killtest: build
	@NT_KILLS=$${NT_KILLS:-400} $(BUILD)/tests/test_app --gtest_filter='KillTest.*'

# The web section needs a browser build (make web); without one it says so.
bench: build
	@NT_BUILD_DIR=$(BUILD) sh bench/run-all.sh
	@echo; echo "=== the browser build"
	@if [ -f $(WEB_BUILD)/index.html ]; then sh tools/web/install-deps.sh --tests && node bench/web/measure.js $(WEB_BUILD) && \
	  node --no-experimental-fetch $(WEB_BUILD)/nighttrail-knowledge-walk.js data/mapPoints.json; \
	  else echo "no browser build in $(WEB_BUILD): make web first for these figures"; fi

fuzz: deps
	@cmake --preset fuzz -B $(FUZZ_BUILD) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@sh fuzz/run.sh $${FUZZ_SECONDS:-60}

fuzz-smoke: deps
	@cmake --preset fuzz -B $(FUZZ_BUILD) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@sh fuzz/run.sh $${FUZZ_SECONDS:-15}

art:
	/usr/bin/python3 tools/art/make_all.py
	/usr/bin/python3 tools/board/draw_board.py

data:
	/usr/bin/python3 tools/board/generate.py
	/usr/bin/python3 tools/board/draw_board.py

install: build
	cmake --install $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

# The app for the browser in $(WEB_BUILD): its libraries are built once from
# Debian's source packages into $(WEB_BUILD)/deps, then the app and its page.
# Emscripten's JavaScript tools use Debian's node modules.
web web-serve web-test: export NODE_PATH := $(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs
web-deps:
	@sh tools/web/install-deps.sh

web: web-deps
	@JOBS=$(JOBS) sh tools/web/build-deps.sh $(WEB_BUILD)/deps
	@cmake --preset web -B $(WEB_BUILD) -DNT_WEB_DEPS=$(abspath $(WEB_BUILD))/deps > /dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves $(WEB_BUILD) on 127.0.0.1 (PORT=8080 by default) and prints the address.
web-serve: web
	@node tools/web/serve.js $(WEB_BUILD) $(PORT)

# The browser tests in Debian's chromium, with real touch input.
web-test: web
	@sh tools/web/install-deps.sh --tests
	@cd tests/web && NT_WEB_BUILD=$(abspath $(WEB_BUILD)) NT_SOURCE_DIR=$(CURDIR) npm test --silent

clean:
	rm -rf build build-werror build-asan build-fuzz build-web
