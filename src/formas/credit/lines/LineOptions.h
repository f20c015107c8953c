#pragma once
// What a new credit line starts with and which combinations of options a line may hold,
// free of widgets:
//   - the inheritance of a new line from the credit parameters (a mapping table and the
//     fixed starting values);
//   - the three compatibility checks after a save, whose server procedures list the
//     parameters incompatible with a special instalment logic, with the message builder;
//   - the after-save step that runs them, asks whether to disable the parameters and
//     calls the disabling procedure;
//   - the help texts.
#include "LineColumnList.h"
#include "LineRecord.h"

#include "db/Connection.h"
#include "services/Dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace line {

// One inherited value: the parameter column and the line's.
enum class Inherit { Flag, Copy, Mode, Adjust };
struct InheritedColumn {
    QString param;
    QString column;
    Inherit how = Inherit::Copy;
};
const std::vector<InheritedColumn>& inheritedColumns();

// The values a new line takes whatever the parameters hold.
const std::vector<std::pair<QString, Value>>& fixedNewValues();

// Reads the credit parameters' row and gives the new line its inherited and fixed
// values; a failed read or a missing row leaves the line as it was and answers false with
// the message to show (title kInheritTitle, stop icon).
bool inherit(Connection& c, LineView& v, QString* message);
inline const QString kInheritTitle = QStringLiteral("Mensaje del sistema");
inline const QString kInheritFailed = QStringLiteral("Inconsistencia en la consulta SQL");
inline const QString kNoParameters = QStringLiteral("No existen los parametros de creditos");

// The three checks.
enum class Compatibility { FutureIncome, LevelInstalment, DecliningInstalment };
QString checkProcedure(Compatibility k);
QString disableProcedure(Compatibility k);
QString disableQuestion(Compatibility k);

// The message listing the incompatible parameters: the numbered items cut into five
// parts of about 250 characters; an item that fits no part is left out, its number used.
QString compatibilityMessage(Compatibility k, const QStringList& descriptions);
// "Se produjo una inconsistencia ejecutando el procedimiento almacenado: <name>. Por favor verifique."
QString procedureFailure(const QString& procedure);

// Runs the check for the line; true when compatible (or the code is empty); false after
// showing the list or the failure.
bool checkCompatibility(Connection& c, Dialogs& d, Compatibility k, const QString& code);

struct AfterSave {
    bool untickFutureIncome = false;   // the user answered No to the first question
    bool reread = false;               // a disabling procedure ran: show the line as stored
};
// The after-save step: the checks that apply, in order; a failed disabling call ends it.
AfterSave afterSave(Connection& c, Dialogs& d, const LineColumnList& list, const LineView& v,
                    const std::function<bool(const QString&)>& procedureExists);

// The two lines of help of a number (13 and unknown numbers have none; 99 two empty lines).
std::pair<QString, QString> ayuda(int number);

}  // namespace line
