#pragma once
// The stored headers and lines of many requests of one account, read in a few grouped
// statements (a few hundred numbers each) instead of two reads a request; the run looks
// each request up by its number.
#include "db/Cursor.h"

#include <QString>

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

class Connection;

namespace runs {

class StoredRequests {
public:
    // The documents of `type`: the requests ("ORD"), or the cheques ("CKS") the
    // renumbering replaces.
    explicit StoredRequests(QString type = QStringLiteral("ORD")) : m_type(std::move(type)) {}

    enum class Part { Headers, Lines, CertificateMovements };
    // A row of one of the reads.
    struct Row {
        const Cursor* cursor = nullptr;
        int row = 0;
    };
    static constexpr size_t kNumbersARead = 500;

    // Headers: cbenefbanc, nmontomovi, cdescripc1, cdescripc2, ccodprovee, cidasociad,
    // cnumoperac, cmovextern, cstatusmov, creimprime, ctransitom of the documents; lines: ccuentacon, ctipomovim,
    // nmontomovi, cdocurefer, cdetalleli, ntipocambi, ccodcentro in their stored order;
    // certificate movements: how many ivliqmovba rows point at each request.
    // False when a read fails (the connection's error set).
    bool read(Connection& c, const QString& account, const std::vector<qint64>& numbers, Part part);

    std::optional<Row> header(qint64 number) const;
    std::vector<Row> lines(qint64 number) const;
    int certificateMovements(qint64 number) const { return m_movements.value(number, 0); }

private:
    QString m_type;
    std::vector<std::unique_ptr<Cursor>> m_reads;
    QHash<qint64, Row> m_headers;
    QHash<qint64, std::vector<Row>> m_lines;
    QHash<qint64, int> m_movements;
};

}  // namespace runs
