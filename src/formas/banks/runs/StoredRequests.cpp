/*
 * Loads stored documents by number in grouped statements and answers lookups from memory. One
 * read() call handles one part, splits the numbers into groups, and files each result row under
 * its document number in that part's hash. Headers and lines stay in the cursors kept in m_reads,
 * so the Row values handed out point into this object and must not outlive it.
 */
#include "StoredRequests.h"

#include "db/Connection.h"

#include <QStringList>
#include <algorithm>

namespace runs {

bool StoredRequests::read(Connection& c, const QString& account, const std::vector<qint64>& numbers, Part part) {
    const bool headers = part == Part::Headers;
    const bool movements = part == Part::CertificateMovements;
    // The movements of a document count where it is a document of the type and account.
    const QString columns =
        headers     ? QStringLiteral("nnumdocume, cbenefbanc, nmontomovi, cdescripc1, cdescripc2, ccodprovee, cidasociad,"
                                     " cnumoperac, cmovextern, cstatusmov, creimprime, ctransitom FROM baencadocu")
        : movements ? QStringLiteral("i.nnumdocume, COUNT(*) FROM ivliqmovba i WHERE EXISTS (SELECT 1 FROM baencadocu d"
                                     " WHERE d.cctabancar = i.cctabancar AND d.nnumdocume = i.nnumdocume AND d.ctipodocum = ?) AND")
                    : QStringLiteral("nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
                                     " ccodcentro FROM badetadocu");
    // 1,200 numbers make three statements of 500, 500 and 200; an empty list runs none and returns
    // true.
    for (size_t from = 0; from < numbers.size(); from += kNumbersARead) {
        const size_t n = std::min(kNumbersARead, numbers.size() - from);
        // In the movements statement the type's placeholder sits inside EXISTS, before the
        // account's, so the first two parameters swap places.
        Params p = movements ? Params{m_type, account} : Params{account, m_type};
        QStringList marks;
        for (size_t i = 0; i < n; ++i) {
            p.push_back(numbers[from + i]);
            marks << QStringLiteral("?");
        }
        auto rows = std::make_unique<Cursor>();
        const QString sql = movements ? QStringLiteral("SELECT ") + columns + QStringLiteral(" i.cctabancar = ? AND i.nnumdocume IN (") +
                                            marks.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY i.nnumdocume")
                                      : QStringLiteral("SELECT ") + columns +
                                            QStringLiteral(" WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume IN (") +
                                            marks.join(QStringLiteral(", ")) + u')';
        if (!c.exec(sql, p, rows.get())) return false;
        for (int r = 0; r < rows->rowCount(); ++r) {
            const qint64 number = rows->value(r, 0).toInt();
            const Row row{rows.get(), r};
            // Headers and counts replace an earlier entry for the number; lines are appended, so
            // read a number's lines only once.
            if (movements) m_movements.insert(number, int(rows->value(r, 1).toInt()));
            else if (headers) m_headers.insert(number, row);
            else m_lines[number].push_back(row);
        }
        // Moving the pointer leaves the cursor at the same address, which the rows just stored
        // rely on.
        m_reads.push_back(std::move(rows));
    }
    return true;
}

std::optional<StoredRequests::Row> StoredRequests::header(qint64 number) const {
    const auto it = m_headers.constFind(number);
    if (it == m_headers.constEnd()) return std::nullopt;
    return *it;
}

// An unknown number gives an empty list.
std::vector<StoredRequests::Row> StoredRequests::lines(qint64 number) const { return m_lines.value(number); }

}  // namespace runs
