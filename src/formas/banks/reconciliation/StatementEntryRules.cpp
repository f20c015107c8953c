/*
 * Decides, from values alone, whether a cell may be left or entered, what a new line starts with,
 * which controls a mode opens and which line a search hits. The checks answer with a Refusal whose
 * empty text means the value passes; a row outside the grid passes too. checkNumber and
 * typeFocusRefusal both end in checkDuplicate, so they agree on what a repeated document is.
 * Nothing is kept between calls except in Proposals, whose last values feed the next new line.
 */
#include "StatementEntryRules.h"

namespace reconciliation {

namespace {
const QString kChecking = QStringLiteral("Validando...");
}

Refusal checkDate(const QDate& date, int accountYear, int monthShown) {
    // An invalid date counts as year 0, so an empty cell is refused on the year for any real
    // account year.
    const int year = date.isValid() ? date.year() : 0;
    if (year != accountYear && !(monthShown == 12 && year == accountYear + 1))
        return {QStringLiteral("La fecha que digitó no corresponde con el año"), kChecking};
    if (date.month() != monthShown) return {QStringLiteral("La fecha que digitó no corresponde con el mes de conciliación"), kChecking};
    if (!date.isValid()) return {QStringLiteral("La fecha no puede quedar el blanco"), kChecking};
    return {};
}

Refusal checkDuplicate(const std::vector<StatementLine>& lines, int row) {
    if (row < 0 || row >= int(lines.size())) return {};
    const StatementLine& l = lines[size_t(row)];
    for (int i = 0; i < int(lines.size()); ++i) {
        const StatementLine& o = lines[size_t(i)];
        // The registration number takes part: unsaved lines, all 0, clash with each other, while
        // an unsaved CKS 120 and a saved CKS 120 registered as 57 do not.
        if (i != row && o.nconseregi == l.nconseregi && o.type.trimmed() == l.type.trimmed() && o.number == l.number)
            return {QStringLiteral("El número de documento ya existe, favor verificar"), QStringLiteral("Validando")};
    }
    return {};
}

Refusal checkNumber(const std::vector<StatementLine>& lines, int row) {
    if (row < 0 || row >= int(lines.size())) return {};
    if (lines[size_t(row)].number <= 0) return {QStringLiteral("El número de documento debe ser mayor a 0"), kChecking};
    return checkDuplicate(lines, row);
}

Refusal typeFocusRefusal(const std::vector<StatementLine>& lines, int row) {
    if (row < 0 || row >= int(lines.size()) || lines.size() <= 1) return {};
    const StatementLine& l = lines[size_t(row)];
    // A saved line, or one whose number is still 0, lets the list open without any check.
    if (l.nconseregi != 0 || l.number == 0) return {};
    return checkNumber(lines, row);
}

void Proposals::dateFocused(StatementLine& line, bool addedLast) const {
    // Must run before the date is filled: once lastDate is in, the date is no longer null and the
    // type would not be proposed.
    if (line.date.isNull()) line.type = lastType;
    if (addedLast && line.date.isNull()) line.date = lastDate;
}

void Proposals::numberFocused(StatementLine& line, bool addedLast) {
    if (!addedLast || line.number != 0) return;
    // With lastNumber 41 the line gets 42 and the next new one 43. Coming back to the cell finds
    // 42, not 0, and proposes nothing more.
    line.number = lastNumber + 1;
    lastNumber = line.number;
}

ModeControls controlsIn(ScreenMode mode, bool hasLines) {
    ModeControls c;
    if (mode == ScreenMode::Browse) {
        c.searchEnabled = hasLines;
        c.totalsShown = hasLines;
        c.modifyEnabled = hasLines;
        return c;
    }
    c.pickerEnabled = false;
    c.exitEnabled = false;
    c.includeShown = false;
    c.modifyEnabled = true;
    c.modifyIsCancel = true;
    c.deleteEnabled = true;
    c.saveShown = true;
    c.gridEditable = true;
    c.linesMayBeAdded = mode == ScreenMode::Include;
    return c;
}

int findLine(const std::vector<StatementLine>& lines, const SearchInput& in) {
    for (int i = 0; i < int(lines.size()); ++i) {
        const StatementLine& l = lines[size_t(i)];
        const bool found = in.way == SearchWay::TypeAndNumber ? l.type.trimmed() == in.type.trimmed() && l.number == in.number
                                                              : l.date == in.date && l.amount == in.amount;
        if (found) return i;
    }
    return -1;
}

QString notFoundText(const SearchInput& in) {
    if (in.way == SearchWay::TypeAndNumber)
        return QStringLiteral("No fue encontrado el ") + in.type.trimmed() + QStringLiteral(" con el número ") + QString::number(in.number);
    return QStringLiteral("No fue encontrado el documento registrado el ") + in.date.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" con el monto ") + in.amount.toString(2);
}

const std::vector<std::pair<QString, QString>>& searchTypes() {
    static const std::vector<std::pair<QString, QString>> list = {
        {QStringLiteral("Cheques"), QStringLiteral("CKS")},
        {QStringLiteral("Depósitos"), QStringLiteral("DEP")},
        {QStringLiteral("Nota Débito"), QStringLiteral("NDB")},
        {QStringLiteral("Nota Crédito"), QStringLiteral("NCR")},
    };
    return list;
}

}  // namespace reconciliation
