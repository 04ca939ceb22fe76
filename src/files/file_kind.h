#pragma once
// What the Load and Save commands make of a chosen file's name: a picture, a parameter file or
// a composition by its extension (any case), and the message for any other name.

#include <string>

namespace curvana::files {

enum class FileKind { Picture, Parameters, Composition, Other };

// By the name's extension: .BMP and .PNG pictures, .PAR parameter files, compositions.
FileKind kindOfName(const std::string& name);

// "Wrong file extension: " and the last three characters of the name as typed (whole UTF-8
// characters: a name of fewer characters is given whole).
std::string wrongExtensionMessage(const std::string& name);

}  // namespace curvana::files
