#pragma once
// The print of the entries report (cofrasient's print button), without widgets: the
// print right on option 0010301, the hand-overs to the client prints, the logo, the
// checks, the selection of the headers or the lines, the unbalanced test, the bank
// narrowing, the summary question, the shape and the layout, handed to the report
// output. Client 0288's special detailed print is the same run configured otherwise
// (special()): every option of the layout shown, no question, the 25 detail columns and
// coreasiede4.
//
// Messages go through Dialogs; the transient status texts to a notice function. The
// report values (vpbc_..._0102 and the layouts' vlc values) are handed with the rows and
// also set as the screen's public variables when it declared them.
#include "EntriesRequest.h"

#include "db/Connection.h"
#include "reports/ReportVariables.h"

#include <functional>

namespace entriesreport {

inline constexpr const char* kScreen = "cofrasient";
inline constexpr const char* kOption = "0010301";
inline constexpr const char* kSpecialProcedure = "USP_SEL_Contabilidad_RepEspecialAsientosC_filter";
inline constexpr const char* kWorking = "Generando Reporte...";

// The report values the screen declares for its layouts.
const QStringList& reportValueNames();

class EntriesReportRun {
public:
    enum class Outcome {
        Refused,      // no print right
        HandedOver,   // client 0513's special report ran instead
        Stopped,      // a check, a failure or no data, with its message shown
        Exported,     // client 0008's header list went to the spreadsheet
        Printed,      // the layout was handed to the report output
    };
    struct Result {
        Outcome outcome = Outcome::Stopped;
        QString layout;
        Cursor rows;
        ReportVariables values;
    };
    using Present = std::function<void(const QString& layout, const Cursor& rows, const ReportVariables& values)>;
    using Notice = std::function<void(const QString& text)>;   // empty text: cleared
    using SheetExport = std::function<void(const Cursor& headers)>;
    using SpecialReport = std::function<bool(const Request& r)>;

    explicit EntriesReportRun(Connection& c, Present present = {}, Notice notice = {});
    // met_emitirexcel (client 0008) and met_repespecialvestrano (client 0513); without
    // them those paths export nothing.
    void setSheetExport(SheetExport e) { m_export = std::move(e); }
    void setSpecialReport(SpecialReport s) { m_specialReport = std::move(s); }

    Result print(const Request& r);

private:
    Result run(const Request& r, bool special);
    bool readLogo(const Request& r, ReportVariables& values);
    void notice(const QString& text) const {
        if (m_notice) m_notice(text);
    }

    Connection& m_c;
    Present m_present;
    Notice m_notice;
    SheetExport m_export;
    SpecialReport m_specialReport;
};

// The first finding of the print's four checks ("El asiento no es valido", ...), empty
// when the request may print.
QString validationMessage(const Request& r);

}  // namespace entriesreport
