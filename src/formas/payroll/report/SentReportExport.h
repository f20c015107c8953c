#pragma once
// sendexcel: the rows of the report of the payroll sent written to a workbook (.xlsx)
// instead of printed, in one of four sheet layouts: the detailed one (one row per item,
// a subtotal per member), the short one (per employer and member, a subtotal per
// employer), the grouped one (one row per group and the totals) and the comparison
// (what was sent beside what was applied). Amounts and counts are numbers, the cut-off
// date a date cell, ids, codes and names strings. Writes no database row.
#include "db/Cursor.h"
#include "services/Dialogs.h"

#include <functional>

namespace payroll::sentreport {

struct ExportInput {
    QString path;             // folder and file name without extension
    bool shortFormat = false; // "Formato Corto"
    bool compare = false;     // "Compara con lo aplicado"
    int grouping = 1;         // the run's grouping, 1 "Sin Agrupar" to 5 "Asociado"
    bool client0343 = false;  // the detailed layout's "Cédula" column
    // What the screen's lists show, and the organisation and option.
    QString employer, payrollType;
    QDate cutOff;
    QString organisation, caption;
};

// A detailed or short export of at least this many rows is written in constant memory.
inline constexpr int kConstantMemoryRows = 2000;

// The file written: the path with ".xlsx".
QString exportFile(const QString& path);

class SentReportExport {
public:
    // `notice` shows a wait text (an empty text removes it); `message` shows a message box.
    SentReportExport(std::function<void(const QString&)> notice, std::function<void(const Dialogs::Message&)> message)
        : m_notice(std::move(notice)), m_message(std::move(message)) {}
    // False when it stopped before writing or the file could not be written (a message was shown).
    bool sendexcel(const Cursor& rows, const ExportInput& in);

private:
    void progress(int row, int rows);
    std::function<void(const QString&)> m_notice;
    std::function<void(const Dialogs::Message&)> m_message;
    int m_shown = -1;
};

}  // namespace payroll::sentreport
