#pragma once
// proc_docword: hands a letter template and the data file just written to the word
// processor, which does the merge and leaves the letters open to the user. The default
// opens the template through the desktop (the template names its data file); tests
// install their own opener.
#include <QString>
#include <functional>

namespace members::resignation {

using DocumentOpener = std::function<bool(const QString& templatePath, const QString& dataPath)>;

// False when the word processor could not be started.
bool proc_docword(const QString& templatePath, const QString& dataPath);
// Null puts the desktop's opener back.
void setDocumentOpener(DocumentOpener opener);

}  // namespace members::resignation
