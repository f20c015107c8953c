/*
 * Decides whether a client's cheque report gets detail lines and brings them to the fixed number
 * of rows its form expects. A table lookup by client and report layout yields a rule; the lines
 * are then cut or filled to the rule's count, followed by its blank lines and, where asked, the
 * copy column. The keeping list and the rule table are separate, and the report builder consults
 * the list first.
 */
#include "ChequeReportLines.h"

namespace cheques {

namespace {

// The rows printed come to lines + 1 + blankLines: 0479 gets 8 + 1 + 5 = 14. The lookup takes the
// first match, so a rule for one layout must stand before a general rule of the same client.
const LineCountRule kRules[] = {
    {"0186", nullptr, 9, 0, false, false},       {"0479", nullptr, 8, 5, false, false},
    {"0489", nullptr, 7, 5, false, false},       {"0046", nullptr, 39, 0, true, false},
    {"0444", nullptr, 14, 0, false, false},      {"0099", nullptr, 5, 0, false, false},
    {"0502", nullptr, 9, 0, false, false},       {"0162", nullptr, 9, 0, false, false},
    {"0135", nullptr, 5, 7, false, true},        {"0498", nullptr, 9, 0, false, false},
    {"0010", nullptr, 5, 0, true, false},        {"0196", nullptr, 10, 5, false, false},
    {"0114", "BARECKSCOB", 6, 0, false, false},  {"0160", "BARECKBN06", 6, 0, false, false},
    {"0428", nullptr, 12, 0, false, false},      {"0008", nullptr, 10, 0, false, false},
    {"0287", nullptr, 6, 0, false, false},       {"0509", "BARECKINDU", 6, 0, false, false},
    {"0138", nullptr, 6, 0, false, false},       {"0103", nullptr, 10, 0, false, false},
    {"0370", nullptr, 10, 0, false, false},      {"0118", nullptr, 10, 0, false, true},
    {"0143", nullptr, 5, 0, false, true},
};

// A client added to the rule table must be here too, or chequeReport never reaches its rule.
const QStringList& keepingClients() {
    static const QStringList clients = {"0010", "0498", "0151", "0186", "0479", "0489", "0046", "0444", "0162",
                                        "0135", "0196", "0099", "0502", "0114", "0160", "0428", "0008", "0509",
                                        "0287", "0138", "0325", "0103", "0460", "0370", "0293", "0118", "0143"};
    return clients;
}

// The text goes in the account column, so the closing mark and the fillers print where an account
// code would; the amount and description stay empty.
ReportLine blank(const QString& text = QString()) {
    ReportLine l;
    l.ccuentacon = text;
    return l;
}

}  // namespace

bool keepsDetailForReports(const Installation& in) { return in.isClient(keepingClients()); }

std::optional<LineCountRule> lineCountRule(const Installation& in, const QString& layout) {
    for (const LineCountRule& r : kRules)
        if (in.isClient({r.client}) && (!r.layout || layout.trimmed().compare(QLatin1String(r.layout), Qt::CaseInsensitive) == 0)) return r;
    return std::nullopt;
}

// With a count of 5, three lines give 3 + the closing line + 2 fillers = 6 rows; eight lines give
// the first 5 + the closing line, also 6. The input is not changed, as the rate is rounded on a
// copy.
std::vector<ReportLine> met_actualizalineascursor(const std::vector<ReportLine>& lines, int count, const Installation& in) {
    std::vector<ReportLine> out;
    for (int i = 0; i < count && i < int(lines.size()); ++i) {
        ReportLine l = lines[size_t(i)];
        l.ntipocambi = l.ntipocambi.rounded(2);
        out.push_back(l);
    }
    out.push_back(blank(QStringLiteral("***Ultima Línea***")));
    const QString filler = in.isClient({"0444", "0099", "0138", "0103", "0370"}) ? QString() : QStringLiteral(".");
    while (int(out.size()) < count + 1) out.push_back(blank(filler));
    return out;
}

std::vector<ReportLine> reportLines(const std::vector<ReportLine>& lines, const LineCountRule& rule, const Installation& in,
                                    bool copy) {
    std::vector<ReportLine> out = met_actualizalineascursor(lines, rule.lines, in);
    for (int i = 0; i < rule.blankLines; ++i) out.push_back(blank());
    if (rule.copyColumn) {
        // Every row gets the five blanks, fillers and closing line included, so the column is
        // uniform before one row is marked.
        for (ReportLine& l : out) l.cescopia = QString(5, u' ');
        if (copy && in.isClient({"0046"}) && out.size() >= 40) out[39].cescopia = QStringLiteral("COPIA");
    }
    return out;
}

}  // namespace cheques
