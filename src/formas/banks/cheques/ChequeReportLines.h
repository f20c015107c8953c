#pragma once
// The detail lines handed to a cheque's report layout: which installations keep them at
// all, and the fixed count of lines some of them print (met_actualizalineascursor): the
// first lines kept, a closing "***Ultima Línea***", filler lines up to the count, and
// blank lines after, as one table of rules by client (and report layout).
#include "core/Decimal.h"
#include "services/Installation.h"

#include <QString>
#include <optional>
#include <vector>

namespace cheques {

// A detail line as the report layouts read it.
struct ReportLine {
    qint64 nnumdocume = 0;
    QString ccuentacon, cdescripci, ctipomovim;
    Decimal nmontomovi;
    Decimal ntipocambi = Decimal(1);
    QString cescopia;          // the copy mark column of clients 0046 and 0010
};

// The installations whose report layouts receive the detail lines.
bool keepsDetailForReports(const Installation& in);

struct LineCountRule {
    const char* client;
    const char* layout;        // only with this report layout; null for any
    int lines;                 // the lines kept before the closing line
    int blankLines;            // added after
    bool copyColumn;           // a text column cescopia
    bool readsEntry;           // the document's entry number is read for the report
};
// The first rule of the table that matches; none for the others.
std::optional<LineCountRule> lineCountRule(const Installation& in, const QString& layout);
// The lines brought to `count` + 1: the first `count` (rate at two decimals), then
// "***Ultima Línea***", then fillers ("." or, for clients 0444, 0099, 0138, 0103 and
// 0370, an empty text); more lines than `count` are cut after the closing line.
std::vector<ReportLine> met_actualizalineascursor(const std::vector<ReportLine>& lines, int count, const Installation& in);
// The lines for a report layout by the rule: fixed count, blank lines, the copy column
// (client 0046's copy: "COPIA" in line 40, five blanks otherwise).
std::vector<ReportLine> reportLines(const std::vector<ReportLine>& lines, const LineCountRule& rule, const Installation& in,
                                    bool copy);

}  // namespace cheques
