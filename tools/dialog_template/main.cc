// dialog_template: compiles a dialog template's readable source into the
// classic binary form of a DIALOG resource, e.g.
// `dialog_template assets/help_dialog.dlg help_dialog.bin`.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "tools/dialog_template/dialog_encode.h"
#include "tools/dialog_template/dialog_source.h"

// Parses and encodes the whole source before opening the output, so a faulty source leaves an
// existing output file as it was. Exits 0 on success, 1 when reading, parsing or writing fails and
// 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dialog_template SOURCE.dlg OUTPUT\n";
    return 2;
  }
  const std::string source_path = argv[1];
  const std::string output_path = argv[2];
  std::ifstream source_file(source_path, std::ios::binary);
  if (!source_file) {
    std::cerr << source_path << ": cannot be read\n";
    return 1;
  }
  std::ostringstream source;
  // An empty file gives an empty string, which the parser reports as having no dialog line.
  source << source_file.rdbuf();

  const auto result = read_dialog_source(source.str());
  if (const auto* error = std::get_if<DialogSourceError>(&result)) {
    std::cerr << source_path << ":" << error->line << ": " << error->message << "\n";
    return 1;
  }
  const std::vector<unsigned char> bytes = encode_dialog_template(std::get<DialogTemplate>(result));
  // Binary mode keeps a 0x0A byte from being expanded to two bytes on Windows.
  std::ofstream output(output_path, std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out write errors still hidden by buffering; a failed open also ends here, as
  // the stream stays failed.
  if (!output.flush()) {
    std::cerr << output_path << ": cannot be written\n";
    return 1;
  }
  return 0;
}
