#include "app/sibling.h"
#include "glix/glix.h"

int main(int argc, char** argv) {
  static const tavo::SiblingProgram glix{"glix", tavo::glix_help, tavo::glix_run, tavo::glix_plain_ok};
  return tavo::sibling_main(argc, argv, glix);
}
