#pragma once
// What a multi-line box keeps of the user's typing: a rule applied to its text after every
// change (a length, upper case, characters removed), the cursor kept where the user was.
// Text set by code passes through the rule too.
//
//   keepMemoText(edtMensaje, [](const QString& t) { return t.left(350); });
#include <QString>
#include <functional>

class QPlainTextEdit;

void keepMemoText(QPlainTextEdit* box, std::function<QString(const QString&)> rule);
