// Cells into speech text: one cell as the kana or sign it stands for, and a
// run of cells in the reading mode (cell by cell, or translated kana with
// the punctuation spoken by name or as pauses).
#include <cstring>

#include "braille/cell_code.h"
#include "braille/kana.h"
#include "base/settings.h"
#include "platform/console.h"
#include "platform/cp932.h"
#include "speech/devices.h"
#include "speech/voice.h"
#include "store/line_store.h"

namespace tavo {

namespace {

constexpr uint8_t HAN_MARU = 0xA1;     // ｡
constexpr uint8_t HAN_DAKU = 0xDE;     // ﾞ
constexpr uint8_t HAN_HANDAKU = 0xDF;  // ﾟ

// Spoken names of the cells whose speech form is a code (nab2voice_tbl).
const char* sign_name(uint8_t c) {
  switch (c) {
    case 2: return "ｽｰﾌ";
    case 3: return "ﾚｻｶﾞﾘ";
    case 4: return "ｷﾞﾓ'ﾝﾌ";
    case 5: return "ｶﾝﾀ'ﾝﾌ";
    case 6: return "ﾁｮ'ｰｵﾝ";
    case ' ': return "ｽﾍﾟ'ｰｽ";
    case HAN_MARU: return "ﾏﾙ";
    default: return nullptr;
  }
}

// Two-cell readings: after the prefix cell, "kana reading" pairs separated
// by spaces (the kana is the second cell's speech form).
struct TwoCell {
  uint8_t prefix;
  const char* pairs;
};
constexpr TwoCell kTwoCell[] = {
    {0x40,
     "ｴｲｴ ｶｷｬ ｸｷｭ ｹｷｴ ｺｷｮ ｻｼｬ ｼｽｲ ｽｼｭ ｾｼｴ ｿｼｮ ﾀﾁｬ ﾁﾃｨ ﾂﾁｭ ﾃﾁｪ ﾄﾁｮ ﾅﾆｬ ﾇﾆｭ ﾈﾆｴ ﾉﾆｮ "
     "ﾊﾋｬ ﾌﾋｭ ﾍﾋｴ ﾎﾋｮ ﾏﾐｬ ﾑﾐｭ ﾓﾐｮ ﾗﾘｬ ﾙﾘｭ ﾛﾘｮ"},
    {0x5E,
     "ｶｷﾞｬ ｸｷﾞｭ ｺｷﾞｮ ｻｼﾞｬ ｼｽﾞｲ ｽｼﾞｭ ｾｼﾞｪ ｿｼﾞｮ ﾀｼﾞｬ ﾁﾃﾞｨ ﾂﾁﾞｭ ﾄｼﾞｮ ﾊﾋﾞｬ ﾌﾋﾞｭ ﾎﾋﾞｮ"},
    {0x2E, "ﾂﾁｭ ﾊﾋﾟｬ ﾌﾋﾟｭ ﾎﾋﾟｮ ﾕﾋｭ ﾖﾋｮ"},
    {0x5F, "ﾂﾃﾞｭ ﾕﾋﾞｭ ﾖﾋﾞｮ"},
    {0x35,
     "ｲｳｲ ｴｳｴ ｵｳｵ ｶｸｱ ｷｸｲ ｹｸｴ ｺｸｵ ﾀﾂｧ ﾁﾂｲ ﾂﾄｩ ﾃﾂｪ ﾄﾂｫ ﾊﾌｧ ﾋﾌｨ ﾍﾌｪ ﾎﾌｫ"},
    {0x34, "ｶｸﾞｱ ｷｸﾞｲ ｹｸﾞｴ ｺｸﾞｵ ﾂﾄﾞｳ ﾊﾊﾞｱ ﾋﾋﾞｲ ﾍﾍﾞｴ ﾎﾎﾞｵ"},
};

// The reading of kana c after the cell chb, into out (room for 8 bytes).
void two_cell_reading(int chb, uint8_t c, char* out) {
  out[0] = static_cast<char>(c);
  out[1] = 0;
  if (chb == 0x22 || chb == 0x2C) {
    if (chb == 0x22) out[0] = static_cast<char>(voice_device().voiced_base(c));
    out[1] = static_cast<char>(chb == 0x22 ? HAN_DAKU : HAN_HANDAKU);
    out[2] = 0;
    return;
  }
  for (const TwoCell& t : kTwoCell) {
    if (t.prefix != chb) continue;
    for (const char* p = t.pairs; *p;) {
      const char* end = std::strchr(p, ' ');
      size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
      if (static_cast<uint8_t>(*p) == c) {
        std::memcpy(out, p + 1, len - 1);
        out[len - 1] = 0;
        return;
      }
      p += len + (end ? 1 : 0);
    }
  }
}

// Hiragana ぁ (0x829F) to ん and the three codes after it (reached from
// ヴ ヵ ヶ only): the half-width katakana and the mark to add ('0': none).
constexpr const char kHira2Kata[] =
    "ｧｱｨｲｩｳｪｴｫｵｶｶｷｷｸｸｹｹｺｺｻｻｼｼｽｽｾｾｿｿﾀﾀﾁﾁｯﾂﾂﾃﾃﾄﾄﾅﾆﾇﾈﾉﾊﾊﾊﾋﾋﾋﾌﾌﾌﾍﾍﾍﾎﾎﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝｳｶｹ";
constexpr const char kHira2Daku[] =
    "0000000000"
    "0ﾞ0ﾞ0ﾞ0ﾞ0ﾞ"
    "0ﾞ0ﾞ0ﾞ0ﾞ0ﾞ"
    "0ﾞ0ﾞ00ﾞ0ﾞ0ﾞ"
    "00000"
    "0ﾞﾟ0ﾞﾟ0ﾞﾟ0ﾞﾟ0ﾞﾟ"
    "00000"
    "000000"
    "00000"
    "000000"
    "ﾞ00";
constexpr int HIRA_COUNT = 0x82F4 - 0x829F + 1;
static_assert(sizeof(kHira2Kata) == HIRA_COUNT + 1 && sizeof(kHira2Daku) == HIRA_COUNT + 1,
              "one entry per code 0x829F-0x82F4");

const char* const kGreek[24] = {"ｱﾙﾌｧ", "ﾍﾞｰﾀ",   "ｶﾞﾝﾏ", "ﾃﾞﾙﾀ", "ｲﾌﾟｼﾛﾝ", "ｾﾞｰﾀ",
                                "ｴｰﾀ",  "ｼｰﾀ",   "ｲｵﾀ",  "ｶｯﾊﾟ", "ﾗﾑﾀﾞ",   "ﾐｭｰ",
                                "ﾆｭｰ",  "ｸｻｲ",   "ｵﾐｸﾛﾝ", "ﾊﾟｲ", "ﾛｰ",     "ｼｸﾞﾏ",
                                "ﾀｳ",   "ｳﾌﾟｼﾛﾝ", "ﾌｧｲ",  "ｶｲ",   "ﾌﾟｻｲ",   "ｵﾒｶﾞ"};

// Spoken forms of symbols: in reading mode 1, in the other modes (nullptr:
// a space), and in every mode (overriding both).
struct SymbolName {
  const char* sym;  // the full-width symbol
  const char* mode1;
  const char* other;
  const char* all;
};
constexpr SymbolName kSymbols[] = {
    {"、", " ﾃﾝ~ ", "~", nullptr},
    {"。", " ﾏﾙ~~ ", "~~", nullptr},
    {"？", " ｷﾞﾓﾝﾌ ", "~~", nullptr},
    {"！", " ｶﾝﾀﾝﾌ ", "~~", nullptr},
    {"，", " ｶﾝﾏ ", nullptr, nullptr},
    {"．", " ﾋﾟﾘｵﾄﾞ ", nullptr, nullptr},
    {"・", " ﾁｭｰﾃﾝ ", nullptr, nullptr},
    {"：", " ｺﾛﾝ ", nullptr, nullptr},
    {"＿", " ｶｾﾝ ", nullptr, nullptr},
    {"―", nullptr, nullptr, nullptr},  // by v_input_type, below
    {"／", " ｽﾗｯｼｭ ", nullptr, nullptr},
    {"～", " ﾅﾐｾﾝ ", nullptr, nullptr},
    {"‥", nullptr, nullptr, nullptr},  // by v_input_type, below
    {"”", " ｺｰﾃｰｼｮﾝ ", nullptr, nullptr},
    {"「", " ｶｷﾞ ", nullptr, nullptr},
    {"」", " ﾄｼﾞｶｷﾞ ", nullptr, nullptr},
    {"『", " ﾆｼﾞｭｰｶｷﾞ ", nullptr, nullptr},
    {"』", " ﾄｼﾞﾆｼﾞｭｰｶｷﾞ ", nullptr, nullptr},
    {"　", nullptr, nullptr, " "},
    {"ー", nullptr, nullptr, "ｰ"},
    {"（", nullptr, nullptr, " ｶｯｺ"},
    {"）", nullptr, nullptr, " ﾄｼﾞｶｯｺ"},
    {"〔", nullptr, nullptr, " ｶｷﾞｶｯｺ "},
    {"［", nullptr, nullptr, " ｶｷﾞｶｯｺ "},
    {"〈", nullptr, nullptr, " ｶｷﾞｶｯｺ "},
    {"《", nullptr, nullptr, " ｶｷﾞｶｯｺ "},
    {"〕", nullptr, nullptr, " ﾄｼﾞｶｷﾞｶｯｺ "},
    {"］", nullptr, nullptr, " ﾄｼﾞｶｷﾞｶｯｺ "},
    {"〉", nullptr, nullptr, " ﾄｼﾞｶｷﾞｶｯｺ "},
    {"》", nullptr, nullptr, " ﾄｼﾞｶｷﾞｶｯｺ "},
    {"＋", nullptr, nullptr, " ﾌﾟﾗｽ "},
    {"－", nullptr, nullptr, nullptr},  // by eiji, below
    {"×", nullptr, nullptr, " ｶｹﾙ "},
    {"÷", nullptr, nullptr, " ﾜﾙ "},
    {"＝", nullptr, nullptr, " ｲｺｰﾙ "},
    {"＞", nullptr, nullptr, " ﾀﾞｲﾅﾘ "},
    {"°", nullptr, nullptr, " ﾄﾞ "},
    {"％", nullptr, nullptr, " ﾊﾟｰｾﾝﾄ "},
    {"☆", nullptr, nullptr, " ﾎｼｼﾞﾙｼ "},
    {"○", nullptr, nullptr, " ﾏﾙ "},
    {"□", nullptr, nullptr, " ｼｶｸ "},
    {"△", nullptr, nullptr, " ｻﾝｶｸ "},
    {"※", nullptr, nullptr, " ﾁｭｰ "},
    {"→", nullptr, nullptr, " ﾐｷﾞﾔｼﾞﾙｼ "},
    {"←", nullptr, nullptr, " ﾋﾀﾞﾘﾔｼﾞﾙｼ "},
};

const SymbolName* find_symbol(int ch2) {
  for (const SymbolName& s : kSymbols)
    if (static_cast<uint8_t>(s.sym[0]) == 0x81 && static_cast<uint8_t>(s.sym[1]) == ch2) return &s;
  return nullptr;
}

// Appends into the speech text without passing its end.
struct Out {
  char* dst;
  int cap;
  int n = 0;
  void put(char c) {
    if (n < cap - 1) dst[n++] = c;
  }
  void puts(const char* s, int len) {
    if (n + len > cap - 1) return;
    std::memcpy(dst + n, s, static_cast<size_t>(len));
    n += len;
  }
  void puts(const char* s) { puts(s, static_cast<int>(std::strlen(s))); }
};

void put_hiragana(Out& o, int ch2) {
  int i = ch2 - 0x9F;
  if (i < 0 || i >= HIRA_COUNT) return;
  o.put(kHira2Kata[i]);
  if (kHira2Daku[i] != '0') o.put(kHira2Daku[i]);
}

bool latin_letter(unsigned code) {
  return (code >= 0x8260 && code <= 0x8279) || (code >= 0x8281 && code <= 0x829A);
}

}  // namespace

int conv2han_kiogou(int ch2, char* buf, int eiji) {
  const SymbolName* s = find_symbol(ch2);
  const char* text = " ";
  if (s) {
    if (cfg.yomi == 1 && s->mode1) text = s->mode1;
    if (cfg.yomi != 1 && s->other) text = s->other;
    if (s->all) text = s->all;
  }
  if (ch2 == 0x5C && cfg.yomi == 1) text = cfg.v_input_type == 1 ? " ｾ " : " ﾊｲﾌｫﾝ ";  // ―
  if (ch2 == 0x64 && cfg.yomi == 1) text = cfg.v_input_type == 1 ? " ﾂ " : " ﾆﾃﾝﾘｰﾀﾞｰ ";  // ‥
  if (ch2 == 0x7C) text = eiji ? " ﾊｲﾎﾝ" : " ﾏｲﾅｽ ";  // －
  std::strcpy(buf, text);
  return static_cast<int>(std::strlen(buf));
}

int voice_conv2han(char* dst, int cap, const ConvOut& out, int eiji) {
  Out o{dst, cap};
  const uint8_t* p = out.ten_buf;
  unsigned prev = 0;
  while (*p) {
    uint8_t a = p[0], b = p[1];
    if (!cp932_is_lead(a)) {
      ++p;
      continue;
    }
    if (!cp932_is_trail(b)) {
      p += b ? 2 : 1;
      continue;
    }
    const uint8_t* next = p + 2;
    unsigned code = static_cast<unsigned>(a << 8 | b);
    char sym[16];
    if (a == 0xF0) {
      // Cells the translator left as cells: only the closing signs speak.
      if (b == 0x4D) o.puts(sym, conv2han_kiogou(0x76, sym, eiji));       // 」
      else if (b == 0x57) o.puts(sym, conv2han_kiogou(0x6A, sym, eiji));  // ）
    } else if (a == 0x81) {
      bool double_space = b == 0x40 && next[0] == 0x81 && next[1] == 0x40;
      if (!double_space) {
        if ((prev >> 8) == 0x82 && next[0] == 0xF0 && next[1] == 0x5B) eiji = latin_letter(prev) ? 1 : 0;
        o.puts(sym, conv2han_kiogou(b, sym, eiji));
      }
    } else if (a == 0x82) {
      if (code >= 0x824F && code <= 0x8258) o.put(static_cast<char>('0' + code - 0x824F));
      else if (code >= 0x8260 && code <= 0x8279) o.put(static_cast<char>('A' + code - 0x8260));
      else if (code >= 0x8281 && code <= 0x829A) o.put(static_cast<char>('A' + code - 0x8281));
      else put_hiragana(o, b);
    } else if (a == 0x83) {
      if (code >= 0x8340 && code <= 0x837E) put_hiragana(o, b + 0x5F);
      else if (code >= 0x8380 && code <= 0x8396) put_hiragana(o, b + 0x5E);
      else if (code >= 0x839F && code <= 0x83B6) o.puts(kGreek[code - 0x839F]);
      else if (code >= 0x83BF && code <= 0x83D6) o.puts(kGreek[code - 0x83BF]);
    }
    prev = code;
    p = next;
  }
  dst[o.n] = 0;
  return o.n;
}

void voice_char(int chb, int ch) {
  if (!cfg.voice_flg) return;
  // A new cell is a new message: an earlier stop must not silence it.
  speech.voice_abort = 0;
  uint8_t c = ch >= 0 && ch < 128 ? nab2voice_tbl[static_cast<size_t>(ch)] : 0;
  bool sign = (c >= 1 && c <= 6) || ch == CELL_BLANK || c == HAN_MARU;
  if (speech.voice_set_char_flg == 1 && sign) {
    c_beep();
  } else if (c == 1) {
    uint8_t dots = cell_dots(static_cast<uint8_t>(ch));
    for (int i = 0; i < 6 && !speech.voice_abort; ++i)
      if (dots & (1 << i)) voice_high("%s", eisu2kana_tbl['1' + i - 0x20]);
    if (!speech.voice_abort) voice_high("~");
  } else if (sign) {
    voice_high("%s", sign_name(ch == CELL_BLANK ? ' ' : c));
  } else if (c) {
    voice_cmd_set(ch == 0x31 ? VC_HIGH : VC_LOW);
    voice_cmd_set(VC_TEXT);
    voice_cmd_set(VC_BGN);
    char reading[8] = {static_cast<char>(c), 0};
    if (c >= 0xA1) two_cell_reading(chb, c, reading);
    for (const char* p = reading; *p; ++p) voice_char_set(static_cast<uint8_t>(*p));
    voice_cmd_set(VC_END);
  }
}

void voice_tenyomi(const uint8_t* buf) {
  speech.voice_abort = 0;
  int prev = 0;
  for (const uint8_t* p = buf; *p && *p != 0xFF && !speech.voice_abort; ++p) {
    voice_char(prev, *p);
    prev = *p;
  }
}

void voice_read_data(const uint8_t* buf) {
  if (!cfg.voice_flg) return;
  if (cfg.yomi == 0) {
    voice_tenyomi(buf);
    return;
  }
  // The run ends at its 0 byte or at the unwritten part of a line buffer,
  // where the translation stops too.
  if (buf[0] == 0 || buf[0] == 0xFF) return;
  // Blank padding, not underscores: the padding must say nothing.
  ConvOptions o = conv_options(doc.page_col);
  o.daku_type = o.spc_masu = 0;
  o.underline_flg = 1;
  conv2kana(buf, o, kana_state, conv);
  char voice_buf[1026];
  voice_conv2han(voice_buf, sizeof voice_buf, conv, kana_state.eiji);
  speech.voice_abort = 0;
  voice_cmd_set(VC_LOW);
  voice_cmd_set(VC_TEXT);
  voice_text(voice_buf, cfg.v_ikitugi);
}

}  // namespace tavo
