// Kana and romaji typed on the full keyboard as the editor reads them: keys
// (and an input method's committed text) through the sequence reader, the
// cells handed out one event at a time with their qualifiers, and the
// switches of the input method.
#pragma once

namespace tavo {

// The full-keyboard branch of get_key: 1 with a cell (or a kana byte for
// k_cmd_swap) and its qualifier, 0 with a command code.
int get_key_roma(unsigned* ch, int* cmd_key);

// Forgets the syllable being typed and every cell not yet entered, so that
// nothing of it arrives in another line or field or in another input kind.
void typing_drop();

// The input method: six-key and the full keyboard (Shift+ESC); six-key,
// romaji, kana in turn (F10); kana and romaji (Tab in full-keyboard input).
void key_k6_type();
void key_kr6_type();
void key_kr_type();
// The JIS kana layout in kana input, on or off.
void jis_kana_toggle();

// While one lives, the keys of an unfinished syllable are erased by
// `redraw` (the braille field redraws itself, not the document line).
class EchoEnd {
 public:
  explicit EchoEnd(void (*redraw)());
  ~EchoEnd();
  EchoEnd(const EchoEnd&) = delete;
  EchoEnd& operator=(const EchoEnd&) = delete;

 private:
  void (*saved_)();
};

}  // namespace tavo
