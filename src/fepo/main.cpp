#include "app/sibling.h"
#include "fepo/fepo.h"

int main(int argc, char** argv) {
  static const tavo::SiblingProgram fepo{"fepo", tavo::fepo_help, tavo::fepo_run, tavo::fepo_plain_ok, tavo::fepo_plain_ok};
  return tavo::sibling_main(argc, argv, fepo);
}
