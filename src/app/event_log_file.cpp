#include "app/event_log_file.h"

#include "game/event_log.h"

namespace nt::app {

void EventLogFile::write(const Event& event) {
  out_ << game::eventLogLine(event) << '\n';
  out_.flush();  // the log must survive the process being killed
}

}  // namespace nt::app
