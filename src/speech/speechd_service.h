// Speech-dispatcher as a speech service. The client library is loaded when
// the service is opened, so the program runs on machines without it.
#pragma once

#include <string>

namespace tavo {

// Opens the service that TAVO_SPEECH names ("speechd") and installs it.
// Returns 1 when it is in use, 0 when none is asked for, -1 when it cannot
// be used; then `why` holds the reason (plain ASCII) and speech goes on
// through the device alone.
int speech_service_start(std::string& why);
void speech_service_stop();

// Start-up: opens the service when one is asked for; when it cannot be used,
// says so once in the three forms (with the error beep), waits for the
// user's key and goes on without.
void voice_service_init();

}  // namespace tavo
