/*
 * Runs a Python script with openpyxl in a child process and turns the JSON it prints into a Sheet.
 * The script and read() are two halves of one format: a key renamed in the script must be renamed
 * in read() too, since a missing key silently gives an empty text, a zero or false. When the
 * process fails, Sheet::error says why and the other fields keep their defaults.
 */
#include "XlsxReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>

namespace xlsxread {

namespace {

// The workbook is loaded with its formulas, so a formula cell's value is its text, while the
// regular expression takes the number held beside it in the sheet's XML: for B2 with the formula
// A1+1 and the result 5, "v" is "=A1+1" and "raw" is "5". A cell without a value is still listed
// when it has a style, so that its fill or border can be checked.
const char* kScript = R"PY(
import json, sys, datetime, re, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
with zipfile.ZipFile(sys.argv[1]) as z:
    first = sorted(n for n in z.namelist() if n.startswith("xl/worksheets/sheet") and n.endswith(".xml"))[0]
    xml = z.read(first).decode("utf-8")
stored = {m.group(1): m.group(3) for m in re.finditer(r'<c r="([A-Z]+[0-9]+)"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v>', xml)
          if ' t="' not in m.group(2) or ' t="n"' in m.group(2)}
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.has_style:
            continue
        v = c.value
        if isinstance(v, datetime.datetime):
            v = v.date().isoformat()
        elif v is None:
            v = ""
        cells[c.coordinate] = {"v": str(v), "t": c.data_type, "f": c.number_format, "b": bool(c.font and c.font.b),
                             "sz": float(c.font.sz or 0) if c.font else 0.0,
                             "fc": (c.font.color.rgb if c.font and c.font.color is not None and isinstance(c.font.color.rgb, str) else ""),
                             "fill": (c.fill.fgColor.rgb if c.fill is not None and c.fill.fill_type == "solid" and isinstance(c.fill.fgColor.rgb, str) else ""),
                             "border": (c.border.left.style or "") if c.border is not None and c.border.left is not None else "",
                             "h": (c.alignment.horizontal or "") if c.alignment is not None else "",
                             "va": (c.alignment.vertical or "") if c.alignment is not None else "",
                             "raw": stored.get(c.coordinate, "")}
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
print(json.dumps({"cells": cells, "merged": sorted(str(r) for r in ws.merged_cells.ranges),
                  "widths": widths, "maxRow": ws.max_row}))
)PY";

}  // namespace

Sheet read(const QString& path) {
    Sheet sheet;
    QProcess p;
    // Debian's own interpreter, where python3-openpyxl is installed, before any other on the path.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // A start that fails and a run longer than 60 seconds both make the wait return false, and a
    // Python exception gives a nonzero exit code. errorString() has a text in each case, so error
    // is set even when nothing was written to standard error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        sheet.error = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return sheet;
    }
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject cells = root.value(QStringLiteral("cells")).toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        // The values fill Cell by position, so their order must stay that of the fields in its
        // declaration.
        sheet.cells.insert(it.key(), {c.value(QStringLiteral("v")).toString(), c.value(QStringLiteral("t")).toString(),
                                      c.value(QStringLiteral("f")).toString(), c.value(QStringLiteral("b")).toBool(),
                                      c.value(QStringLiteral("sz")).toDouble(), c.value(QStringLiteral("fc")).toString(),
                                      c.value(QStringLiteral("fill")).toString(), c.value(QStringLiteral("border")).toString(),
                                      c.value(QStringLiteral("h")).toString(),
                                      c.value(QStringLiteral("va")).toString(), c.value(QStringLiteral("raw")).toString()});
    }
    for (const auto& m : root.value(QStringLiteral("merged")).toArray()) sheet.merged << m.toString();
    const QJsonObject widths = root.value(QStringLiteral("widths")).toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it) sheet.widths.insert(it.key(), it.value().toDouble());
    sheet.maxRow = root.value(QStringLiteral("maxRow")).toInt();
    return sheet;
}

}  // namespace xlsxread
