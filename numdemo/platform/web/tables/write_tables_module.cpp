// Writes the tables module of the web edition to the file named by its one argument.
#include <cstdio>
#include <string>

#include "numdemo/web/tables_module.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_tables_module OUTPUT.mjs\n", stderr);
    return 2;
  }
  const std::string text = numdemo::web::tables_module();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
