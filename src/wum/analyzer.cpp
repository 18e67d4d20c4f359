#include "wum/analyzer.h"

#include "platform/cp932.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef TAVO_HAVE_MECAB
#include <mecab.h>
#endif

namespace tavo {

std::u32string code_points(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    uint32_t cp = 0;
    int n = utf8_decode(utf8, &cp);
    if (n <= 0) {
      out.push_back(0xFFFD);
      utf8.remove_prefix(1);
      continue;
    }
    out.push_back(cp);
    utf8.remove_prefix(static_cast<size_t>(n));
  }
  return out;
}

void set_features(Morpheme& m, std::string_view feature) {
  std::string f[9];
  size_t i = 0;
  while (i < 9) {
    size_t comma = feature.find(',');
    f[i++] = std::string(feature.substr(0, comma));
    if (comma == std::string_view::npos) break;
    feature.remove_prefix(comma + 1);
  }
  for (; i < 9; ++i) f[i] = "*";
  std::string* fields[] = {&m.pos, &m.pos1, &m.pos2, &m.pos3, &m.ctype, &m.cform, &m.base};
  for (int k = 0; k < 7; ++k) *fields[k] = cp932_from_utf8(f[k]);
  m.reading = f[7] == "*" ? std::u32string() : code_points(f[7]);
  m.pron = f[8] == "*" ? std::u32string() : code_points(f[8]);
}

#ifdef TAVO_HAVE_MECAB

struct Analyzer::Handle {
  void* lib = nullptr;
  mecab_t* tagger = nullptr;
  decltype(&mecab_new2) new2 = nullptr;
  decltype(&mecab_destroy) destroy = nullptr;
  decltype(&mecab_sparse_tonode2) tonode = nullptr;

  ~Handle() {
    if (tagger) destroy(tagger);
    if (lib) dlclose(lib);
  }
  template <class F>
  bool sym(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
};

std::unique_ptr<Analyzer> Analyzer::open(const AnalyzerPlaces& where, AnalyzerError& err) {
  auto h = std::make_unique<Handle>();
  h->lib = dlopen(where.library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h->lib || !h->sym(h->new2, "mecab_new2") || !h->sym(h->destroy, "mecab_destroy") ||
      !h->sym(h->tonode, "mecab_sparse_tonode2")) {
    err = AnalyzerError::no_library;
    return nullptr;
  }
  struct stat st;
  const std::string dicdir = where.dictionary;
  if (::stat((dicdir + "/sys.dic").c_str(), &st) != 0 || ::access((dicdir + "/sys.dic").c_str(), R_OK) != 0) {
    err = AnalyzerError::no_dictionary;
    return nullptr;
  }
  // No resource file: the dictionary is named here, so a system-wide
  // choice of another dictionary does not change the readings.
  const std::string args = "-r /dev/null -d " + dicdir;
  h->tagger = h->new2(args.c_str());
  if (!h->tagger) {
    err = AnalyzerError::no_dictionary;
    return nullptr;
  }
  std::unique_ptr<Analyzer> a(new Analyzer(h.release()));
  // The rules read the IPA dictionary's parts of speech.
  std::string ha;
  utf8_append(ha, U'は');
  std::vector<Morpheme> probe = a->parse(ha);
  if (probe.size() != 1 || probe[0].pos != "助詞" || probe[0].pron != U"ワ") {
    err = AnalyzerError::not_ipadic;
    return nullptr;
  }
  err = AnalyzerError::none;
  return a;
}

Analyzer::~Analyzer() { delete h_; }

std::vector<Morpheme> Analyzer::parse(std::string_view text) {
  std::vector<Morpheme> out;
  const mecab_node_t* n = h_->tonode(h_->tagger, text.data(), text.size());
  for (; n; n = n->next) {
    if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE) continue;
    Morpheme m;
    m.surface = code_points(std::string_view(n->surface, n->length));
    m.offset = static_cast<size_t>(n->surface - text.data());
    m.unknown = n->stat == MECAB_UNK_NODE;
    set_features(m, n->feature ? n->feature : "");
    out.push_back(std::move(m));
  }
  return out;
}

#else  // built without the MeCab header

struct Analyzer::Handle {};

std::unique_ptr<Analyzer> Analyzer::open(const AnalyzerPlaces&, AnalyzerError& err) {
  err = AnalyzerError::no_library;
  return nullptr;
}
Analyzer::~Analyzer() { delete h_; }
std::vector<Morpheme> Analyzer::parse(std::string_view) { return {}; }

#endif

}  // namespace tavo
