#include "platform/FormReader.h"

EFormError::EFormError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         message),
      FFile(file), FLine(line), FColumn(column), FMessage(message) {}

void RegisterComponentClass(const std::string&, TComponentFactory) {}
bool IsComponentClassRegistered(const std::string&) { return false; }

void ReadFormText(const std::string&, const std::string& fileName, TForm&, const TFormReadOptions&) {
  throw EFormError(fileName, 0, 0, "not implemented");
}
void ReadFormFile(const std::string& path, TForm&, const TFormReadOptions&) {
  throw EFormError(path, 0, 0, "not implemented");
}
