#pragma once
// The report object: a named layout over the rows the calling screen prepared. Created
// with the layout's name, the calling screen's name and "S", then shown: the user picks
// preview, printer or PDF file in the print dialog and the report goes there.
//
//   auto report = Prints_Reportes::create("coreaside1", "cofpediasi", "S", cursalida, vars);
//   if (report) report->show(this);
//
// Creation fails (null, with a message shown) when the layout is missing or invalid, or
// reads a column the rows do not have. The rows are copied at creation; the variables may
// still be set until show().
#include "ReportDestination.h"

#include <memory>

class QWidget;

class Prints_Reportes {
public:
    // What some callers add after the first three values: four logicals, a member id (or
    // "sistema"), the option code and true.
    //  - The second logical prints at once, on `printerName` (the printer chosen for the
    //    run; empty for the default printer), during create(); the object is then not
    //    shown. The first, third and fourth logicals have no effect (every caller passes
    //    false).
    //  - `archive` true, while gecompania.carchidigi is "S", files a PDF copy of the
    //    report in the digital archive under `memberId` (see DigitalArchive), once per
    //    object, when it prints at once or is shown, whatever the user then chooses: the
    //    copy records that the document was issued.
    struct Options {
        bool flag1 = false;
        bool printAtOnce = false;
        bool flag3 = false;
        bool flag4 = false;
        QString memberId;
        QString optionCode;
        bool archive = false;
        QString printerName;
        // The name the user reads for this document ("Recibo 0000000041"): the print
        // job's, the preview's and the proposed PDF file's. Empty: the layout's name.
        QString documentName;
        // Whether a print at once that fails shows its message; false: the caller reads
        // printFailure() and tells it its own way (a run names the member at its end).
        bool tellPrintFailure = true;
    };

    // `flag` is the "S" every caller passes; it is accepted for their sake.
    static std::unique_ptr<Prints_Reportes> create(const QString& layoutName, const QString& screenName,
                                                   const QString& flag, const Cursor& cursor,
                                                   const ReportVariables& variables = {});
    static std::unique_ptr<Prints_Reportes> create(const QString& layoutName, const QString& screenName,
                                                   const QString& flag, const Cursor& cursor,
                                                   const ReportVariables& variables,
                                                   const Options& options);
    // The same with a layout made by the caller (listing::layoutFor) instead of a named one.
    static std::unique_ptr<Prints_Reportes> create(ReportLayout layout, const QString& screenName,
                                                   const Cursor& cursor, const ReportVariables& variables = {});

    // Asks where the report goes and sends it there. True when it went out; false when
    // the user cancelled or it failed (a message was shown).
    bool show(QWidget* parent = nullptr);
    // Shows the report in the preview at once, without asking where it goes (the
    // preview's own print button prints it). True when it was shown.
    bool preview(QWidget* parent = nullptr);

    // The values the layout reads by name, besides the standard ones.
    ReportVariables& variables() { return m_variables; }
    const ReportLayout& layout() const { return m_layout; }
    // The path of the digital copy filed for this report, empty when none.
    QString archivedCopy() const { return m_archivedCopy; }
    // Why the print at once did not go out; empty when it went (or none was asked).
    QString printFailure() const { return m_printFailure; }

private:
    Prints_Reportes(ReportLayout layout, QString screenName, Cursor cursor, ReportVariables variables,
                    Options options);
    void fileDigitalCopy();
    bool toPdf();
    ReportDestination::Job job() const { return {m_layout, m_cursor, m_variables, m_options.documentName}; }
    bool failed(const QString& why);

    ReportLayout m_layout;
    QString m_screenName;
    Cursor m_cursor;
    ReportVariables m_variables;
    Options m_options;
    bool m_copyFiled = false;
    QString m_archivedCopy;
    QString m_printFailure;
};
