#include "speech/speechd_service.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/feedback.h"
#include "base/settings.h"
#include "speech/utterance.h"

#ifdef TAVO_HAVE_SPEECHD
#include <libspeechd.h>
#endif
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace tavo {

#ifdef TAVO_HAVE_SPEECHD

namespace {

// The library's functions, checked against its header.
struct SpeechdApi {
  void* lib = nullptr;
  decltype(&spd_open2) open2 = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) set_language = nullptr;
  decltype(&spd_set_voice_rate) set_rate = nullptr;
  decltype(&spd_set_voice_pitch) set_pitch = nullptr;
  decltype(&spd_get_default_address) default_address = nullptr;
  decltype(&SPDConnectionAddress__free) free_address = nullptr;

  template <typename F>
  bool sym(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }

  bool load(std::string& why) {
    lib = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      why = "the speech-dispatcher client library (libspeechd.so.2) is not installed";
      return false;
    }
    if (sym(open2, "spd_open2") && sym(close, "spd_close") && sym(say, "spd_say") &&
        sym(cancel, "spd_cancel") && sym(set_language, "spd_set_language") &&
        sym(set_rate, "spd_set_voice_rate") && sym(set_pitch, "spd_set_voice_pitch") &&
        sym(default_address, "spd_get_default_address") &&
        sym(free_address, "SPDConnectionAddress__free"))
      return true;
    why = "the speech-dispatcher client library lacks a needed function";
    dlclose(lib);
    lib = nullptr;
    return false;
  }
};

// The library writes to its socket without guarding against a server that
// went away; the broken pipe must not end the editor. SIGPIPE is held back
// around each call and a pending one is taken before it is let through.
class NoSigpipe {
 public:
  NoSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~NoSigpipe() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
      struct timespec zero = {0, 0};
      sigtimedwait(&pipe_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  sigset_t pipe_, old_;
};

class SpeechdService : public SpeechService {
 public:
  ~SpeechdService() override {
    NoSigpipe guard;
    if (conn_) api_.close(conn_);
    if (api_.lib) dlclose(api_.lib);
  }

  bool open(std::string& why) {
    if (!api_.load(why)) return false;
    NoSigpipe guard;
    char* err = nullptr;
    // The address SPEECHD_ADDRESS names, or the user's default one; taken
    // here so that it is freed on every path.
    SPDConnectionAddress* addr = api_.default_address(&err);
    if (!addr) {
      why = "speech-dispatcher has no usable address";
      if (err) {
        why += std::string(" (") + err + ")";
        std::free(err);
      }
      return false;
    }
    // No autospawn: a service that is not running is reported, not started.
    {
#ifdef __SANITIZE_ADDRESS__
      // The library keeps a few bytes when it cannot connect.
      __lsan::ScopedDisabler library_leak;
#endif
      conn_ = api_.open2("tavo", "main", nullptr, SPD_MODE_SINGLE, addr, 0, &err);
    }
    api_.free_address(addr);
    std::free(err);  // the library's detail does not fit the comment line
    if (!conn_) {
      why = "speech-dispatcher is not running";
      return false;
    }
    if (api_.set_language(conn_, "ja") != 0) {
      why = "speech-dispatcher refused the Japanese language";
      return false;
    }
    return true;
  }

  // Priority message: every utterance whole and in order, as a device
  // speaks what it was sent.
  void say(const std::string& utf8) override {
    NoSigpipe guard;
    if (conn_ && api_.say(conn_, SPD_MESSAGE, utf8.c_str()) < 0) lost();
  }
  void cancel() override {
    NoSigpipe guard;
    if (conn_ && api_.cancel(conn_) != 0) lost();
  }
  void set_rate(int rate) override {
    NoSigpipe guard;
    if (conn_ && api_.set_rate(conn_, rate) != 0) lost();
  }
  void set_pitch(int pitch) override {
    NoSigpipe guard;
    if (conn_ && api_.set_pitch(conn_, pitch) != 0) lost();
  }

 private:
  // The server went away: stay quiet from now on; the device goes on.
  void lost() {
    api_.close(conn_);
    conn_ = nullptr;
  }

  SpeechdApi api_;
  SPDConnection* conn_ = nullptr;
};

std::unique_ptr<SpeechdService> active;

}  // namespace

int speech_service_start(std::string& why) {
  const char* sel = std::getenv("TAVO_SPEECH");
  if (!sel || !*sel || std::strcmp(sel, "off") == 0) return 0;
  if (std::strcmp(sel, "speechd") != 0) {
    why = "TAVO_SPEECH names an unknown speech service (known: speechd, off)";
    return -1;
  }
  speech_service_stop();
  auto s = std::make_unique<SpeechdService>();
  if (!s->open(why)) return -1;
  active = std::move(s);
  set_speech_service(active.get());
  utt_speed(cfg.v_speed);
  return 1;
}

void speech_service_stop() {
  if (active && speech_service() == active.get()) set_speech_service(nullptr);
  active.reset();
}

#else  // built without the speech-dispatcher headers

int speech_service_start(std::string& why) {
  const char* sel = std::getenv("TAVO_SPEECH");
  if (!sel || !*sel || std::strcmp(sel, "off") == 0) return 0;
  why = "this build has no speech-dispatcher support (libspeechd-dev was missing)";
  return -1;
}

void speech_service_stop() {}

#endif

void voice_service_init() {
  std::string why;
  if (speech_service_start(why) >= 0) return;
  // Acknowledged with a key, like the other start-up errors: the editor's
  // first screen would cover the message at once.
  ask(MSG_SPEECH_SERVICE_UNUSABLE, 0, why);
}

}  // namespace tavo
