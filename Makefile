# Quick start: `make run` and `make test`. Everything else is optional.
.PHONY: deps configure build run test test-asan bench fuzz fuzz-smoke art data install package clean

JOBS ?= $(shell nproc)

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake --preset dev > /dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display found: to play without a window run ./build/nighttrail --headless --script FILE (see README)."; \
	  exit 1; \
	fi
	./build/nighttrail $(ARGS)

test: build
	@ctest --preset dev

test-asan: deps
	@cmake --preset asan > /dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

bench: build
	@sh bench/run-all.sh

fuzz: deps
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@sh fuzz/run.sh $${FUZZ_SECONDS:-60}

fuzz-smoke: deps
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@sh fuzz/run.sh 10

art:
	/usr/bin/python3 tools/art/make_all.py
	/usr/bin/python3 tools/board/draw_board.py

data:
	/usr/bin/python3 tools/board/generate.py
	/usr/bin/python3 tools/board/draw_board.py

install: build
	cmake --install build

package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-fuzz
