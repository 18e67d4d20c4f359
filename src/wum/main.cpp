#include "app/sibling.h"
#include "wum/wum.h"

int main(int argc, char** argv) {
  static const tavo::SiblingProgram wum{"wum", tavo::wum_help, tavo::wum_run, tavo::wum_plain_ok};
  return tavo::sibling_main(argc, argv, wum);
}
