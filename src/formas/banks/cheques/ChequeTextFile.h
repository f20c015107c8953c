#pragma once
// One text file per cheque ("Enviar a un archivo txt"): the cheque's 30-line page in a
// fixed layout (date, beneficiary and amount, number, description with the entry, up to
// eight ledger lines, the user) written through the character printer's job into the
// chosen folder as <folder>/<number>.TXT, and the check of that folder before a run.
#include "ChequeComposer.h"

#include <QString>
#include <QStringList>

namespace cheques {

inline constexpr int kTextFileLines = 30;

// The refusal of the folder text, or empty when it will do: empty; not an absolute path
// ("No especificó el Drive"); the path's first folder missing ("El Drive especificado no
// es Válido"); the folder itself missing ("El Directorio especificado no es Válido").
QString folderProblem(const QString& folder);
// The title of those refusals.
inline const char* const kFolderCheckTitle = "Validar Ruta y Nombre de un Documento";
// The folder the issue proposes: gesegurban.crutatrans, or the user's home folder when blank.
QString proposedFolder(const QString& crutatrans);
// The cheque's file: the folder, a separator when it lacks one, the number and ".TXT".
QString chequeFileName(const QString& folder, qint64 number);

// The lines of the cheque's page, up to the user's code on line 28 (later when the
// description and lines run past it).
QStringList textFileLines(const ChequeData& cheque, const std::vector<DetailLine>& lines, const FieldSettings& s,
                          const QString& runEntry);

// Writes the cheque's file; false with the reason in *error.
bool imprimir_archivo(const ChequeData& cheque, const std::vector<DetailLine>& lines, const FieldSettings& s,
                      const QString& runEntry, const QString& folder, QString* error);

}  // namespace cheques
