#include "CharacterLines.h"

#include "core/Text.h"
#include "services/Dialogs.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace statements::charlines {

// The first `n` characters of a line's description, trimmed or as stored.
QString firstOf(const RowValues& v, const char* column, int n, bool trim) {
    const QString t = text::leftCharacters(v.raw(column), n);
    return trim ? t.trimmed() : t;
}
int len(const QString& t) { return int(text::characterCount(t)); }

// The rows of `lines` that pass `keep`, a line repeated for one instance or loan (kind,
// product, operation and description) once.
std::vector<int> distinctRows(const Cursor& lines, const std::function<bool(const RowValues&)>& keep) {
    std::vector<int> out;
    QSet<QString> seen;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const RowValues v(lines, r);
        if (!keep(v)) continue;
        const QString key = QStringList{v.text("tipo_a"), v.text("deducc"), v.text("operacion"), v.text("descripci")}.join(u'\x1f');
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.push_back(r);
    }
    return out;
}

// The rows by group code, the groups in the order of their first line.
std::vector<Group> groupsOf(const Cursor& lines, const std::vector<int>& rows) {
    std::vector<Group> out;
    for (int r : rows) {
        const RowValues v(lines, r);
        const QString code = v.raw("grupo");
        auto g = std::find_if(out.begin(), out.end(), [&](const Group& x) { return x.code == code; });
        if (g == out.end()) {
            out.push_back({code, v.raw("des_grupo"), v.text("tipo_a"), {}});
            g = out.end() - 1;
        }
        g->rows.push_back(r);
    }
    return out;
}

bool hasLines(const CharacterStatement& m) {
    if (!m.lines.isEmpty()) return true;
    Dialogs::current().message(s("El asociado no posee movimmientos"), s("Mensaje del Sistema"), Dialogs::Icon::Information);
    return false;
}

// Six lines of 38 characters of the comment, written also when it is shorter.
void commentLines(cDOSPrint& p, const QString& comment, int indent) {
    for (int i = 0; i < 6; ++i)
        p.writeln(s("$CON$") + blanks(indent) + s("$BON$") + text::midCharacters(comment, i * 38, 38) + s("$BOFF$$CON$"));
}

}  // namespace statements::charlines
