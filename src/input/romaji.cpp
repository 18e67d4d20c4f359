#include "input/romaji.h"

#include <cstring>

#include "braille/cell_code.h"

namespace tavo {

constexpr RK rk[RK_COUNT + 1] = {
    // Romaji (romaji input only).
    {"A", "ｱ", "A"},
    {"I", "ｲ", "B"},
    {"U", "ｳ", "C"},
    {"E", "ｴ", "F"},
    {"O", "ｵ", "I"},
    {"KA", "ｶ", "*"},
    {"KI", "ｷ", "<"},
    {"KU", "ｸ", "%"},
    {"KE", "ｹ", "$"},
    {"KO", "ｺ", "["},
    {"SA", "ｻ", ":"},
    {"SI", "ｼ", "\\"},
    {"SU", "ｽ", "?"},
    {"SE", "ｾ", "]"},
    {"SO", "ｿ", "W"},
    {"TA", "ﾀ", "O"},
    {"TI", "ﾁ", "R"},
    {"TU", "ﾂ", "N"},
    {"TE", "ﾃ", "Q"},
    {"TO", "ﾄ", "T"},
    {"NA", "ﾅ", "K"},
    {"NI", "ﾆ", "L"},
    {"NU", "ﾇ", "M"},
    {"NE", "ﾈ", "P"},
    {"NO", "ﾉ", "S"},
    {"HA", "ﾊ", "U"},
    {"HI", "ﾋ", "V"},
    {"HU", "ﾌ", "X"},
    {"HE", "ﾍ", "&"},
    {"HO", "ﾎ", "!"},
    {"MA", "ﾏ", "Z"},
    {"MI", "ﾐ", "("},
    {"MU", "ﾑ", "Y"},
    {"ME", "ﾒ", "="},
    {"MO", "ﾓ", ")"},
    {"YA", "ﾔ", "/"},
    {"YI", "ｲ", "2"},
    {"YU", "ﾕ", "+"},
    {"YE", "ｴ", "6"},
    {"YO", "ﾖ", ">"},
    {"RA", "ﾗ", "E"},
    {"RI", "ﾘ", "H"},
    {"RU", "ﾙ", "D"},
    {"RE", "ﾚ", "G"},
    {"RO", "ﾛ", "J"},
    {"WA", "ﾜ", "'"},
    {"WO", "ｦ", "9"},
    {"GA", "ｶﾞ", "\"*"},
    {"GI", "ｷﾞ", "\"<"},
    {"GU", "ｸﾞ", "\"%"},
    {"GE", "ｹﾞ", "\"$"},
    {"GO", "ｺﾞ", "\"["},
    {"ZA", "ｻﾞ", "\":"},
    {"ZI", "ｼﾞ", "\"\\"},
    {"ZU", "ｽﾞ", "\"?"},
    {"ZE", "ｾﾞ", "\"]"},
    {"ZO", "ｿﾞ", "\"W"},
    {"DA", "ﾀﾞ", "\"O"},
    {"DI", "ﾁﾞ", "\"R"},
    {"DU", "ﾂﾞ", "\"N"},
    {"DE", "ﾃﾞ", "\"Q"},
    {"DO", "ﾄﾞ", "\"T"},
    {"BA", "ﾊﾞ", "\"U"},
    {"BI", "ﾋﾞ", "\"V"},
    {"BU", "ﾌﾞ", "\"X"},
    {"BE", "ﾍﾞ", "\"&"},
    {"BO", "ﾎﾞ", "\"!"},
    {"PA", "ﾊﾟ", ",U"},
    {"PI", "ﾋﾟ", ",V"},
    {"PU", "ﾌﾟ", ",X"},
    {"PE", "ﾍﾟ", ",&"},
    {"PO", "ﾎﾟ", ",!"},
    {"KYA", "ｷｬ", "@*"},
    {"KYU", "ｷｭ", "@%"},
    {"KYE", "ｷｪ", "@$"},
    {"KYO", "ｷｮ", "@["},
    {"KWA", "ｸｧ", "5*"},
    {"KWI", "ｸｨ", "5<"},
    {"KWE", "ｸｪ", "5$"},
    {"KWO", "ｸｫ", "5["},
    {"QA", "ｸｧ", "5*"},
    {"QI", "ｸｨ", "5<"},
    {"QE", "ｸｪ", "5$"},
    {"QO", "ｸｫ", "5["},
    {"SYA", "ｼｬ", "@:"},
    {"SYU", "ｼｭ", "@?"},
    {"SYE", "ｼｪ", "@]"},
    {"SYO", "ｼｮ", "@W"},
    {"SHA", "ｼｬ", "@:"},
    {"SHI", "ｼ", "\\"},
    {"SHU", "ｼｭ", "@?"},
    {"SHE", "ｼｪ", "@]"},
    {"SHO", "ｼｮ", "@W"},
    {"CHA", "ﾁｬ", "@O"},
    {"CHI", "ﾁ", "R"},
    {"CHU", "ﾁｭ", "@N"},
    {"CHE", "ﾁｪ", "@Q"},
    {"CHO", "ﾁｮ", "@T"},
    {"CYA", "ﾁｬ", "@O"},
    {"CYU", "ﾁｭ", "@N"},
    {"CYE", "ﾁｪ", "@Q"},
    {"CYO", "ﾁｮ", "@T"},
    {"THA", "ﾀ", "O"},
    {"THI", "ﾃｨ", "@R"},
    {"THU", "ﾃｭ", ".N"},
    {"THE", "ﾃ", "Q"},
    {"THO", "ﾄｩ", "5N"},
    {"TYA", "ﾁｬ", "@O"},
    {"TYU", "ﾁｭ", "@N"},
    {"TYE", "ﾁｪ", "@Q"},
    {"TYO", "ﾁｮ", "@T"},
    {"TSA", "ﾂｧ", "5O"},
    {"TSI", "ﾂｨ", "5R"},
    {"TSU", "ﾂ", "N"},
    {"TSE", "ﾂｪ", "5Q"},
    {"TSO", "ﾂｫ", "5T"},
    {"NYA", "ﾆｬ", "@K"},
    {"NYU", "ﾆｭ", "@M"},
    {"NYE", "ﾆｪ", "@P"},
    {"NYO", "ﾆｮ", "@S"},
    {"FA", "ﾌｧ", "5U"},
    {"FI", "ﾌｨ", "5V"},
    {"FU", "ﾌ", "X"},
    {"FE", "ﾌｪ", "5&"},
    {"FO", "ﾌｫ", "5!"},
    {"HYA", "ﾋｬ", "@U"},
    {"HYU", "ﾋｭ", "@X"},
    {"HYE", "ﾋｪ", "@&"},
    {"HYO", "ﾋｮ", "@!"},
    {"MYA", "ﾐｬ", "@Z"},
    {"MYU", "ﾐｭ", "@Y"},
    {"MYO", "ﾐｮ", "@)"},
    {"RYA", "ﾘｬ", "@E"},
    {"RYU", "ﾘｭ", "@D"},
    {"RYO", "ﾘｮ", "@J"},
    {"GYA", "ｷﾞｬ", "^*"},
    {"GYU", "ｷﾞｭ", "^%"},
    {"GYE", "ｸﾞｪ", "4$"},
    {"GYO", "ｷﾞｮ", "^["},
    {"GWA", "ｸﾞｧ", "4*"},
    {"GWI", "ｸﾞｨ", "4<"},
    {"GWU", "ｸﾞ", "\"%"},
    {"GWE", "ｸﾞｪ", "4$"},
    {"GWO", "ｸﾞｫ", "4["},
    {"JA", "ｼﾞｬ", "^:"},
    {"JI", "ｼﾞ", "\"\\"},
    {"JU", "ｼﾞｭ", "^?"},
    {"JE", "ｼﾞｪ", "^]"},
    {"JO", "ｼﾞｮ", "^W"},
    {"JYA", "ｼﾞｬ", "^:"},
    {"JYU", "ｼﾞｭ", "^?"},
    {"JYE", "ｼﾞｪ", "^]"},
    {"JYO", "ｼﾞｮ", "^W"},
    {"ZYA", "ｼﾞｬ", "^:"},
    {"ZYU", "ｼﾞｭ", "^?"},
    {"ZYE", "ｼﾞｪ", "^]"},
    {"ZYO", "ｼﾞｮ", "^W"},
    {"DYA", "ﾁﾞｬ", "^O"},
    {"DYI", "ﾁﾞ", "\"R"},
    {"DYU", "ﾁﾞｭ", "^N"},
    {"DYO", "ﾁﾞｮ", "^T"},
    {"DHA", "ﾀﾞ", "\"O"},
    {"DHI", "ﾃﾞｨ", "^R"},
    {"DHU", "ﾃﾞｭ", "_N"},
    {"DHE", "ﾃﾞ", "\"Q"},
    {"DHO", "ﾄﾞ", "\"T"},
    {"BYA", "ﾋﾞｬ", "^U"},
    {"BYU", "ﾋﾞｭ", "^X"},
    {"BYE", "ｳﾞｪ", "4&"},
    {"BYO", "ﾋﾞｮ", "^!"},
    {"PYA", "ﾋﾟｬ", ".U"},
    {"PYU", "ﾋﾟｭ", ".X"},
    {"PYO", "ﾋﾟｮ", ".!"},
    {"VA", "ｳﾞｧ", "4U"},
    {"VI", "ｳﾞｨ", "4V"},
    {"VU", "ｳﾞ", "\"C"},
    {"VE", "ｳﾞｪ", "4&"},
    {"VO", "ｳﾞｫ", "4!"},
    {"YHE", "ｲｪ", "@F"},
    {"WHI", "ｳｨ", "5B"},
    {"WHE", "ｳｪ", "5F"},
    {"WHO", "ｳｫ", "5I"},
    {"VYO", "ｳﾞｮ", "_>"},
    {"SFI", "ｽｨ", "@\\"},
    {"ZFI", "ｽﾞｨ", "^\\"},
    {"DWU", "ﾄﾞｩ", "4N"},
    {"FYU", "ﾌｭ", ".+"},
    {"FYO", "ﾌｮ", ".>"},
    {"BHU", "ﾌﾞｭ", "_+"},
    {"LTU", "ｯ", "1"},
    {"XTU", "ｯ", "1"},
    {"LA", "ｧ", "ｧ"},
    {"LI", "ｨ", "ｨ"},
    {"LU", "ｩ", "ｩ"},
    {"LE", "ｪ", "ｪ"},
    {"LO", "ｫ", "ｫ"},
    {"XA", "ｧ", "ｧ"},
    {"XI", "ｨ", "ｨ"},
    {"XU", "ｩ", "ｩ"},
    {"XE", "ｪ", "ｪ"},
    {"XO", "ｫ", "ｫ"},
    {"LYA", "ｬ", "ｬ"},
    {"LYI", "ｨ", "ｨ"},
    {"LYU", "ｭ", "ｭ"},
    {"LYE", "ｪ", "ｪ"},
    {"LYO", "ｮ", "ｮ"},
    {"XYA", "ｬ", "ｬ"},
    {"XYI", "ｨ", "ｨ"},
    {"XYU", "ｭ", "ｭ"},
    {"XYE", "ｪ", "ｪ"},
    {"XYO", "ｮ", "ｮ"},
    // Symbols and kana (both inputs).
    {"!", "!", "6"},
    {"\"", "\"", "8"},
    {"#", "#", "#"},
    {"%", "%", ";P"},
    {"&", "&", ";&"},
    {"'", "'", "'"},
    {"(", "(", "7"},
    {")", ")", "7"},
    {"*", "*", "*"},
    {"+", "+", "5"},
    {",", ",", ";"},
    {"-", "-", "3"},
    {".", ".", "4"},
    {"/", "/", "/"},
    {"0", "0", "J"},
    {"1", "1", "A"},
    {"2", "2", "B"},
    {"3", "3", "C"},
    {"4", "4", "D"},
    {"5", "5", "E"},
    {"6", "6", "F"},
    {"7", "7", "G"},
    {"8", "8", "H"},
    {"9", "9", "I"},
    {":", ":", "3"},
    {";", ";", "2"},
    {"<", "<", "\"-"},
    {"=", "=", "33"},
    {">", ">", "-1"},
    {"?", "?", "5"},
    {"@^", "^", "^"},
    {"_", "_", "-"},
    {"{", "{", "8"},
    {"}", "}", "0"},
    {"｡", "｡", "4"},
    {"｢", "｢", "-"},
    {"[", "[", "-"},
    {"｣", "｣", "-"},
    {"]", "]", "-"},
    {"､", "､", ";"},
    {"･", "･", "\""},
    {"ｦ", "ｦ", "9"},
    {"ｧ", "ｧ", "ｧ"},
    {"ｨ", "ｨ", "ｨ"},
    {"ｩ", "ｩ", "ｩ"},
    {"ｪ", "ｪ", "ｪ"},
    {"ｫ", "ｫ", "ｫ"},
    {"ｬ", "ｬ", "ｬ"},
    {"ｭ", "ｭ", "ｭ"},
    {"ｮ", "ｮ", "ｮ"},
    {"ｯ", "ｯ", "1"},
    {"ｰ", "ｰ", "3"},
    {"ｱ", "ｱ", "A"},
    {"ｲ", "ｲ", "B"},
    {"ｳ", "ｳ", "C"},
    {"ｴ", "ｴ", "F"},
    {"ｵ", "ｵ", "I"},
    {"ｶ", "ｶ", "*"},
    {"ｷ", "ｷ", "<"},
    {"ｸ", "ｸ", "%"},
    {"ｹ", "ｹ", "$"},
    {"ｺ", "ｺ", "["},
    {"ｻ", "ｻ", ":"},
    {"ｼ", "ｼ", "\\"},
    {"ｽ", "ｽ", "?"},
    {"ｾ", "ｾ", "]"},
    {"ｿ", "ｿ", "W"},
    {"ﾀ", "ﾀ", "O"},
    {"ﾁ", "ﾁ", "R"},
    {"ﾂ", "ﾂ", "N"},
    {"ﾃ", "ﾃ", "Q"},
    {"ﾄ", "ﾄ", "T"},
    {"ﾅ", "ﾅ", "K"},
    {"ﾆ", "ﾆ", "L"},
    {"ﾇ", "ﾇ", "M"},
    {"ﾈ", "ﾈ", "P"},
    {"ﾉ", "ﾉ", "S"},
    {"ﾊ", "ﾊ", "U"},
    {"ﾋ", "ﾋ", "V"},
    {"ﾌ", "ﾌ", "X"},
    {"ﾍ", "ﾍ", "&"},
    {"ﾎ", "ﾎ", "!"},
    {"ﾏ", "ﾏ", "Z"},
    {"ﾐ", "ﾐ", "("},
    {"ﾑ", "ﾑ", "Y"},
    {"ﾒ", "ﾒ", "="},
    {"ﾓ", "ﾓ", ")"},
    {"ﾔ", "ﾔ", "/"},
    {"ﾕ", "ﾕ", "+"},
    {"ﾖ", "ﾖ", ">"},
    {"ﾗ", "ﾗ", "E"},
    {"ﾘ", "ﾘ", "H"},
    {"ﾙ", "ﾙ", "D"},
    {"ﾚ", "ﾚ", "G"},
    {"ﾛ", "ﾛ", "J"},
    {"ﾜ", "ﾜ", "'"},
    {"ﾝ", "ﾝ", "0"},
    {"ﾞ", "ﾞ", "ﾞ"},
    {"~", "~", "ﾞ"},
    {"ﾟ", "ﾟ", "ﾟ"},
    {"@\"", "@", "0"},
    {"@'", "@", ",8"},
    {"@@'", "@", "0'"},
    {"@[", "@", ",7"},
    {"@]", "@", "7'"},
    {"@?", "@", "8"},
    {"@1", "@", "A"},
    {"@2", "@", "1"},
    {"@3", "@", "'"},
    {"@4", "@", "@"},
    {"@5", "@", "\""},
    {"@6", "@", ","},
    {"@<", "@", "[33"},
    {"@>", "@", "33O"},
    {"@-@", "@", "[33O"},
    {"@:", "@", ";2"},
    {"@.", "@", "111"},
    {"@_", "@", "--"},
    {"@@_", "@", ",'"},
    {"@@1", "@", ",-"},
    {"@@2", "@", "\"1"},
    {"@*", "@", "99"},
    {"@@*", "@", "55"},
    {"@@@", "@", ",5"},
    {"@A", "@", ";"},
    {"@a", "@", ";"},
    {"@O", "@", ";"},
    {"@o", "@", ";"},
    {"@S", "@", ","},
    {"@s", "@", ","},
    {"@P", "@", ","},
    {"@p", "@", ","},
    {"@/", "/", "_"},
    {"@;", ";", "."},
    {"\\-", "\\", "9"},
    {"\\/", "\\", "//"},
    {"\\(", "\\", ";7"},
    {"\\)", "\\", "72"},
    {"\\\\(", "\\", "\"7"},
    {"\\\\)", "\\", "71"},
    {"\\｢", "\\", ";-"},
    {"\\[", "\\", ";-"},
    {"\\｣", "\\", "-2"},
    {"\\]", "\\", "-2"},
    {"\\\\｢", "\\", ";'"},
    {"\\\\[", "\\", ";'"},
    {"\\\\｣", "\\", ",2"},
    {"\\\\]", "\\", ",2"},
    {"\\<", "\\", "\"--"},
    {"\\>", "\\", "--1"},
    {"\\\\<", "\\", ";--"},
    {"\\\\>", "\\", "--2"},
    {"\\%", "\\", ";P"},
    {"\\&", "\\", ";&"},
    {"\\#", "\\", ";%"},
    {"\\*", "\\", ";*"},
    {"\\1", "\\", "\"Z"},
    {"\\2", "\\", "\"("},
    {"\\3", "\\", "\"Y"},
    {"\\4", "\\", "\"="},
    {"\\5", "\\", "\")"},
    {"\\6", "\\", "_XXL"},
    {"^!", "!", "6"},
    {"^\"", "\"", "7"},
    {"^#", "#", "%"},
    {"^$", "$", "?"},
    {"^%", "%", "]"},
    {"^&", "&", "&"},
    {"^'", "'", "'"},
    {"^(", "(", "8"},
    {"^)", ")", "0"},
    {"^*", "*", "*"},
    {"^+", "*", "+"},
    {"^,", ",", "1"},
    {"^-", "-", "-"},
    {"^.", ".", "4"},
    {"^/", "/", "/"},
    {"^:", ":", "\"1"},
    {"^;", ";", "2"},
    {"^<", "<", "99"},
    {"^=", "=", "33"},
    {"^>", ">", "55"},
    {"^?", "?", "\"8"},
    {"^@", "@", "["},
    {"^[", "[", "("},
    {"^\\", "\\", "$"},
    {"^]", "]", ")"},
    {"^^", "^", "^"},
    {"^_", "_", "\"-"},
    {"^`", "`", "\"E"},
    {"^{", "{", "<"},
    {"^|", "|", "\\"},
    {"^}", "}", ">"},
    {"^~", "~", "\"C"},
    // Latin letters (kana input only).
    {"A", "A", "A"},
    {"B", "B", "B"},
    {"C", "C", "C"},
    {"D", "D", "D"},
    {"E", "E", "E"},
    {"F", "F", "F"},
    {"G", "G", "G"},
    {"H", "H", "H"},
    {"I", "I", "I"},
    {"J", "J", "J"},
    {"K", "K", "K"},
    {"L", "L", "L"},
    {"M", "M", "M"},
    {"N", "N", "N"},
    {"O", "O", "O"},
    {"P", "P", "P"},
    {"Q", "Q", "Q"},
    {"R", "R", "R"},
    {"S", "S", "S"},
    {"T", "T", "T"},
    {"U", "U", "U"},
    {"V", "V", "V"},
    {"W", "W", "W"},
    {"X", "X", "X"},
    {"Y", "Y", "Y"},
    {"Z", "Z", "Z"},
    {"a", "a", "A"},
    {"b", "b", "B"},
    {"c", "c", "C"},
    {"d", "d", "D"},
    {"e", "e", "E"},
    {"f", "f", "F"},
    {"g", "g", "G"},
    {"h", "h", "H"},
    {"i", "i", "I"},
    {"j", "j", "J"},
    {"k", "k", "K"},
    {"l", "l", "L"},
    {"m", "m", "M"},
    {"n", "n", "N"},
    {"o", "o", "O"},
    {"p", "p", "P"},
    {"q", "q", "Q"},
    {"r", "r", "R"},
    {"s", "s", "S"},
    {"t", "t", "T"},
    {"u", "u", "U"},
    {"v", "v", "V"},
    {"w", "w", "W"},
    {"x", "x", "X"},
    {"y", "y", "Y"},
    {"z", "z", "Z"},
    {"", "", ""},
};

namespace {

constexpr unsigned SHIFT_BAR = (SHIFT_MARK << 8) | '|';

bool is_upper(unsigned c) { return c >= 'A' && c <= 'Z'; }
bool is_vowel(unsigned c) { return c && std::strchr("AEIOUY", static_cast<int>(c)); }
bool is_kana_byte(uint8_t c) { return c >= 0xA1 && c <= 0xDF; }

// The qualifier of a rule's first cell, from the first byte of its kana.
int qualifier(uint8_t k) {
  if (k >= '0' && k <= '9') return k_cmd_num;
  if (k >= 'A' && k <= 'Z') return k_cmd_cap;
  if (k >= 'a' && k <= 'z') return k_cmd_eiji;
  if (k == ',' || k == '.' || k == static_cast<uint8_t>('､') || k == static_cast<uint8_t>('｡')) return k_cmd_adsp;
  if (k >= 0xA6 && k <= 0xDD) return k_cmd_tugi;
  return 0;
}

void push(RomaState& s, RomaEvent e) {
  if (s.taken == s.pending.size()) {
    s.pending.clear();
    s.taken = 0;
  }
  s.pending.push_back(e);
}

// Queues the cells of kbuf and tbuf. With the non-conversion key held the
// first cell is the short-phrase call and the rest of the rule is dropped,
// so that no cell of it is entered after the phrase.
void emit(RomaState& s, bool nfer) {
  uint8_t t0 = static_cast<uint8_t>(s.tbuf[0]);
  if (is_cell(t0)) {
    push(s, {false, t0, nfer ? k_cmd_nfer : qualifier(static_cast<uint8_t>(s.kbuf[0]))});
    if (nfer) return;
    for (int i = 1; s.tbuf[i]; ++i) push(s, {false, static_cast<uint8_t>(s.tbuf[i]), -1});
  } else if (is_kana_byte(t0)) {
    // A small kana or a voicing mark: it changes the cells already there.
    push(s, {false, t0, k_cmd_swap});
  }
}

void emit_one(RomaState& s, const char* kana, const char* cells, bool nfer) {
  std::strcpy(s.kbuf, kana);
  std::strcpy(s.tbuf, cells);
  emit(s, nfer);
}

void emit_n(RomaState& s, bool nfer) { emit_one(s, "ﾝ", "0", nfer); }

bool final_n(const RomaState& s, int kr_flg) {
  return kr_flg == KR_ROMA && s.rlen > 0 && s.rbuf[s.rlen - 1] == 'N';
}

void set_seq(RomaState& s, const char* keys, int n) {
  std::memcpy(s.rbuf, keys, n);
  s.rlen = n;
  s.rbuf[n] = 0;
}

void printable(RomaState& s, RomaStep& st, unsigned key, int kr_flg, bool nfer);

// The key starts a new sequence.
void first_key(RomaState& s, RomaStep& st, unsigned key, int kr_flg, bool nfer) {
  s.rlen = 0;
  s.rbuf[0] = 0;
  printable(s, st, key, kr_flg, nfer);
}

void printable(RomaState& s, RomaStep& st, unsigned key, int kr_flg, bool nfer) {
  char c = static_cast<char>(key);
  if (kr_flg == KR_ROMA && s.rlen > 0 && is_upper(key)) {
    if (s.rbuf[s.rlen - 1] == c) {
      // NN is the syllabic N; any other doubled letter is the small tsu,
      // and the second letter begins the next syllable (KKA: ｯ then ｶ).
      s.rlen = 0;
      s.rbuf[0] = 0;
      if (c == 'N') {
        emit_n(s, nfer);
        return;
      }
      emit_one(s, "ｯ", "1", nfer);
      first_key(s, st, key, kr_flg, nfer);
      return;
    }
  }
  if (final_n(s, kr_flg) && !is_vowel(key)) {
    emit_n(s, nfer);
    first_key(s, st, key, kr_flg, nfer);
    return;
  }
  s.rbuf[s.rlen++] = c;
  s.rbuf[s.rlen] = 0;
  if (check_buf(s, 3, kr_flg)) {
    emit(s, nfer);
    set_seq(s, "", 0);
    return;
  }
  if (s.rlen > 1 && !check_buf(s, s.rlen, kr_flg)) {
    // No rule goes on like this. A romaji vowel cannot start anything
    // either: the syllable is wrong. Another key starts afresh.
    if (kr_flg == KR_ROMA && is_vowel(key)) {
      st.beep = true;
      set_seq(s, "", 0);
      return;
    }
    set_seq(s, &c, 1);
    if (check_buf(s, 3, kr_flg)) {
      emit(s, nfer);
      set_seq(s, "", 0);
      return;
    }
  }
  // A key that begins no rule at all is dropped.
  if (s.rlen == 1 && !check_buf(s, 1, kr_flg)) set_seq(s, "", 0);
}

// The rules grouped by their first key, each group in table order, so that
// a search looks only at the rules that can match and still finds the
// first of them.
struct ByFirst {
  uint16_t start[257];
  uint16_t order[RK_COUNT];
};

constexpr ByFirst by_first() {
  ByFirst b{};
  int count[256] = {};
  for (int i = 0; i < RK_COUNT; ++i) ++count[static_cast<uint8_t>(rk[i].r[0])];
  int at = 0;
  for (int c = 0; c < 256; ++c) {
    b.start[c] = static_cast<uint16_t>(at);
    at += count[c];
  }
  b.start[256] = static_cast<uint16_t>(at);
  int next[256] = {};
  for (int c = 0; c < 256; ++c) next[c] = b.start[c];
  for (int i = 0; i < RK_COUNT; ++i) b.order[next[static_cast<uint8_t>(rk[i].r[0])]++] = static_cast<uint16_t>(i);
  return b;
}

constexpr ByFirst kByFirst = by_first();

}  // namespace

void key_kana_init(RomaState& s) {
  s.kana_top_adr = s.kana_end_adr = 0;
  for (int i = 0; i < RK_COUNT; ++i)
    if (std::strcmp(rk[i].k, "!") == 0) {
      s.kana_top_adr = i;
      break;
    }
  for (int i = s.kana_top_adr; i < RK_COUNT; ++i)
    if (std::strcmp(rk[i].k, "A") == 0) {
      s.kana_end_adr = i;
      break;
    }
}

int check_buf(RomaState& s, int n, int kr_flg) {
  uint8_t first = static_cast<uint8_t>(s.rbuf[0]);
  if (!first || n <= 0) return 0;
  int from = kr_flg == KR_ROMA ? 0 : s.kana_top_adr;
  int to = kr_flg == KR_ROMA ? s.kana_end_adr : RK_COUNT;
  for (int j = kByFirst.start[first]; j < kByFirst.start[first + 1]; ++j) {
    int i = kByFirst.order[j];
    if (i < from || i >= to) continue;
    if (std::strncmp(rk[i].r, s.rbuf, static_cast<size_t>(n)) == 0) {
      std::strcpy(s.kbuf, rk[i].k);
      std::strcpy(s.tbuf, rk[i].t);
      return 1;
    }
  }
  return 0;
}

RomaStep roma_key(RomaState& s, unsigned key, int kr_flg, bool nfer) {
  RomaStep st;
  char shown[5];
  std::memcpy(shown, s.rbuf, sizeof shown);
  std::string_view before(shown, static_cast<size_t>(s.rlen));

  if (key == '|') key = SHIFT_BAR;
  if (kr_flg == KR_ROMA && key >= 'a' && key <= 'z') key -= 32;

  if (key <= 0x20 || key >= 0xE0 || key == 0x7F) {
    if (key == C_I) {
      if (final_n(s, kr_flg)) emit_n(s, nfer);
      set_seq(s, "", 0);
      st.toggle_kind = true;
    } else if (key == NFER) {
      // The non-conversion key by itself does nothing here.
    } else if (s.rlen > 0 && (key == BS || key == C_H || key == LEFT)) {
      s.rbuf[--s.rlen] = 0;
    } else if (s.rlen > 0 && key == ESC) {
      set_seq(s, "", 0);
    } else {
      // The key ends the sequence. A final N is the syllabic N (so that
      // "hon" and Enter keeps it); an unfinished syllable is dropped.
      if (final_n(s, kr_flg)) emit_n(s, nfer);
      set_seq(s, "", 0);
      if (key == SP)
        push(s, {false, CELL_BLANK, 0});
      else
        push(s, {true, key, 0});
    }
  } else {
    printable(s, st, key, kr_flg, nfer);
  }
  std::string_view now(s.rbuf, static_cast<size_t>(s.rlen));
  st.erase_echo = !before.empty() && now.substr(0, before.size()) != before;
  return st;
}

RomaStep roma_end(RomaState& s, int kr_flg, bool nfer) {
  RomaStep st;
  st.erase_echo = s.rlen > 0;
  if (final_n(s, kr_flg)) emit_n(s, nfer);
  set_seq(s, "", 0);
  return st;
}

bool roma_take(RomaState& s, RomaEvent& e) {
  if (s.taken >= s.pending.size()) return false;
  e = s.pending[s.taken++];
  if (s.taken == s.pending.size()) {
    s.pending.clear();
    s.taken = 0;
  }
  return true;
}

bool roma_has_pending(const RomaState& s) { return s.taken < s.pending.size(); }

void roma_drop(RomaState& s) {
  set_seq(s, "", 0);
  s.pending.clear();
  s.taken = 0;
}

std::string_view roma_echo(const RomaState& s) { return std::string_view(s.rbuf, static_cast<size_t>(s.rlen)); }

}  // namespace tavo
