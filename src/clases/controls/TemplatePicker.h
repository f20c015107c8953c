#pragma once
// The letter-template pickers of the collection screens: a button beside a path box that
// opens a file chooser on the word-processor templates (files of type DOT) of the
// installation's templates folder, with the label "Ruta del Documento:". The chosen
// file's full path goes into the box; leaving the chooser without a file empties it. The
// program's working folder is never changed.
#include <QString>

class QLineEdit;
class QPushButton;

namespace templates {

// The installation's folder of letter templates (gecompania.crutaplges); empty when it is
// not set or cannot be read, and the chooser then opens where the platform puts it.
QString folder();
// The chooser: the full path chosen, empty when none.
QString pick(const QString& folder);
// Gives `button` the tooltip "Busca plantillas" and its click.
void attach(QPushButton* button, QLineEdit* box);

}  // namespace templates
