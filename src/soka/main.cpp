#include "app/sibling.h"
#include "soka/soka.h"

int main(int argc, char** argv) {
  static const tavo::SiblingProgram soka{"soka", tavo::soka_help, tavo::soka_run, tavo::soka_plain_ok};
  return tavo::sibling_main(argc, argv, soka);
}
