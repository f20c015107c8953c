#pragma once
// Helpers of the report tests: the text of a PDF as pdftotext lays it out, and a layouts
// folder set for the scope of a test.
#include "Printers.h"
#include "db/Cursor.h"
#include "reports/LayoutStore.h"
#include "support/SpawnedProgram.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>


namespace reporttest {

// The rows of the shipped listing layout ("listado"): group, code, description, date, amount.
inline Cursor listing(const std::vector<std::vector<Value>>& rows) {
    Cursor c({"grupo", "codigo", "descripcion", "fecha", "monto"});
    for (const auto& r : rows) c.append(r);
    c.first();
    return c;
}

inline Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The text of every page, pages separated by form feeds, as `pdftotext -layout` reads it.
inline QString pdfText(const QString& path) {
    const spawned::Ended e = spawned::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, 30000);
    if (e.code != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(e.out);
}

// The non-blank lines of a text with runs of blanks reduced to one.
inline QStringList normalizedLines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        QString s = line.simplified();
        s.remove(u'\f');
        if (!s.isEmpty()) out.append(s);
    }
    return out;
}

// The pages of a pdftotext text (its last form feed ends the last page).
inline QStringList pages(const QString& text) {
    QStringList out = text.split(u'\f');
    if (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

class LayoutFolder {
public:
    explicit LayoutFolder(const QString& folder) : m_previous(LayoutStore::folder()) {
        LayoutStore::setFolder(folder);
    }
    ~LayoutFolder() { LayoutStore::setFolder(m_previous); }
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;

private:
    QString m_previous;
};

}  // namespace reporttest
