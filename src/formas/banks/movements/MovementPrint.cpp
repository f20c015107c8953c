/*
 * Builds the data for printing one bank document. gather takes the document's key from the header
 * row, reads its creator, lines and bank one after another, keeps the lines whose account is on
 * the grid, sorts them and flattens everything into one wide row per line. toXml then turns those
 * rows into text, and variables hands that text with the creator's name to the report, so it must
 * run after a gather that returned true. A failing read ends gather at once, which can leave the
 * output partly filled.
 */
#include "MovementPrint.h"

#include "services/AccountCode.h"
#include "services/SqlErrors.h"

#include <QSet>
#include <QXmlStreamWriter>
#include <algorithm>

namespace movements {

namespace {

// These lists fix the column order of Salida twice: salidaColumns names the columns from them and
// gather fills the cells from them. Adding a name here extends both, but the cells pushed outside
// the lists must be kept in step by hand.
const QStringList kHeaderBefore = {"cctabancar", "nnumdocume", "nnumeorden", "ctipodocum", "cbenefbanc",
                                   "dfechaapli", "dfechamodi", "dfechacrea"};
const QStringList kHeaderAfter = {"cdescripc1", "cdescripc2", "cstatusmov", "ctransitom", "cusuariosi", "cusuaplica",
                                  "cusumodifi", "nnumdocanu", "cnumasient", "ccodprovee", "ntipocamco", "ntipocamve",
                                  "dfechaconc", "cusuaconci"};
// The first five columns of both line queries in gather must follow this order, because the cells
// are copied by position and not by name.
const QStringList kLine = {"ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer", "cdetalleli"};

QStringList salidaColumns() {
    QStringList c = kHeaderBefore;
    // The document's amount is named nmontodocu here although the header calls it nmontomovi: the
    // line's own nmontomovi comes later in the same row, and the two would otherwise share a name.
    c << QStringLiteral("nmontodocu") << kHeaderAfter << kLine << QStringLiteral("ctiposolic") << QStringLiteral("dfechaentr")
      << QStringLiteral("ccodcentro") << QStringLiteral("cdescripci") << QStringLiteral("ccodibanca")
      << QStringLiteral("cnombbanca");
    return c;
}

// Dates are tested first, then numbers; whatever is neither is declared as a string.
QString xmlType(const Value& v) {
    if (v.isDate()) return QStringLiteral("xsd:dateTime");
    if (v.isNumeric()) return QStringLiteral("xsd:decimal");
    return QStringLiteral("xsd:string");
}

}  // namespace

// The caller may use the output only when this returns true. A document with no matching lines
// still succeeds, with an empty Salida.
bool MovementPrint::gather(const Cursor& header, const std::vector<GridAccount>& grid, PrintData* out, QString* error) {
    *out = PrintData{};
    if (header.isEmpty()) {
        *error = QStringLiteral("No hay un movimiento bancario para imprimir.");
        return false;
    }
    auto head = [&](const QString& col) { return header.value(0, col); };
    const QString account = head(QStringLiteral("cctabancar")).toString().trimmed();
    const QString type = head(QStringLiteral("ctipodocum")).toString().trimmed();
    const qint64 number = head(QStringLiteral("nnumdocume")).toInt();
    // Reads the connection's error text, so it has to be called right after the failed statement,
    // before another one runs on the same connection.
    auto failed = [&](const QString& what) {
        *error = what + u'\n' + sqlErrorMessage(m_c);
        return false;
    };

    // The creator's name.
    Cursor user;
    if (!m_c.exec(QStringLiteral("SELECT cnomusuari FROM geadminusu WHERE ccodigousu = ?"),
                  {head(QStringLiteral("cusuariosi")).toString().trimmed()}, &user))
        return failed(QStringLiteral("No se pudo consultar el usuario que creó el movimiento."));
    // A user code that is no longer in the table leaves the creator blank and does not stop the
    // print.
    out->creator = user.isEmpty() ? QString() : user.value(0, 0).toString().trimmed();

    // The document's lines, with the cost centre's description for 0047 and E008.
    const bool centreNames = m_in.isClient({"0047", "E008"});
    Cursor detail;
    // Both queries share columns 0 to 5; the description exists only as column 6 of the first. The
    // LEFT JOIN keeps lines without a cost centre, and COALESCE gives them an empty description.
    const QString lineSql =
        centreNames ? QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, l.cdocurefer, l.cdetalleli, l.ccodcentro,"
                                     " COALESCE(c.cdescentro, '') FROM badetadocu l LEFT JOIN cocentcdep c"
                                     " ON c.ccodcentro = l.ccodcentro"
                                     " WHERE l.ctipodocum = ? AND l.cctabancar = ? AND l.nnumdocume = ?")
                    : QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, l.cdocurefer, l.cdetalleli, l.ccodcentro"
                                     " FROM badetadocu l WHERE l.ctipodocum = ? AND l.cctabancar = ? AND l.nnumdocume = ?");
    if (!m_c.exec(lineSql, {type, account, number}, &detail))
        return failed(QStringLiteral("No se pudieron consultar las líneas del movimiento."));

    // The bank that holds the account.
    Cursor bank;
    if (!m_c.exec(QStringLiteral("SELECT b.cnombbanca, b.ccodibanca FROM bainstbanc b JOIN bactasbanc a"
                                 " ON a.ccodibanca = b.ccodibanca WHERE a.cctabancar = ?"),
                  {account}, &bank))
        return failed(QStringLiteral("No se pudo consultar el banco de la cuenta."));
    // An account without a bank row prints with empty bank cells; only a failed read is an error.
    const Value bankName = bank.isEmpty() ? Value() : bank.value(0, 0);
    const Value bankCode = bank.isEmpty() ? Value() : bank.value(0, 1);

    // The distinct accounts on screen, in the stored form with separators.
    QHash<QString, QString> descriptions;
    for (const GridAccount& g : grid) {
        // The grid's codes come without separators while the lines are stored with them, so the
        // mask is applied first; without it the lookups below would find no match for a code that
        // has separators.
        const QString code = accountcode::masked(g.ccuentacon.trimmed(), m_mask).trimmed();
        // The first description met for an account is the one printed, even when the grid repeats
        // the account.
        if (!code.isEmpty() && !descriptions.contains(code)) descriptions.insert(code, g.cdescripci.trimmed());
    }

    // Row is the position in detail, so sorting moves these small records and the full line is
    // fetched later by that position.
    struct Line { int row; QString kind; Decimal amount; };
    std::vector<Line> kept;
    for (int r = 0; r < detail.rowCount(); ++r)
        if (descriptions.contains(detail.value(r, 0).toString().trimmed()))
            kept.push_back({r, detail.value(r, 1).toString().trimmed(), detail.value(r, 2).toDecimal()});
    // Lines CR 50, DB 200, DB 75 come out as DB 75, DB 200, CR 50. The stable sort leaves lines of
    // equal kind and amount in the order they were read.
    std::stable_sort(kept.begin(), kept.end(), [](const Line& a, const Line& b) {
        if (a.kind != b.kind) return a.kind > b.kind;   // "DB" before "CR"
        return a.amount < b.amount;
    });

    out->salida.reset(salidaColumns());
    // The cells must be pushed in exactly the order of salidaColumns, since a row carries no names
    // of its own.
    for (const Line& l : kept) {
        Cursor::Row row;
        for (const QString& c : kHeaderBefore) row.push_back(head(c));
        row.push_back(head(QStringLiteral("nmontomovi")));
        for (const QString& c : kHeaderAfter) row.push_back(head(c));
        for (int i = 0; i < kLine.size(); ++i) row.push_back(detail.value(l.row, i));
        row.push_back(head(QStringLiteral("ctiposolic")));
        row.push_back(head(QStringLiteral("dfechaentr")));
        // The ccodcentro column carries the centre's description for the two clients above and its
        // code for the others.
        row.push_back(centreNames ? detail.value(l.row, 6) : detail.value(l.row, 5));
        row.push_back(descriptions.value(detail.value(l.row, 0).toString().trimmed()));
        row.push_back(bankCode);
        row.push_back(bankName);
        out->salida.append(std::move(row));
    }
    // The text is made from the finished rows, so any change to Salida has to come before this
    // line.
    out->lcXML = toXml(out->salida);

    Cursor company;
    if (!m_c.exec(QStringLiteral("SELECT carchidigi FROM gecompania LIMIT 1"), {}, &company))
        return failed(QStringLiteral("No se pudo consultar el archivo digital de la compañía."));
    out->digitalArchive = !company.isEmpty() && company.value(0, 0).toString().trimmed() == u"S";
    return true;
}

// Works on any cursor: element names come from the column names, so these must be valid XML names.
QString MovementPrint::toXml(const Cursor& rows) {
    QString text;
    QXmlStreamWriter x(&text);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // The root element stays open around both the schema and the rows; it is closed after the last
    // row.
    x.writeStartElement(QStringLiteral("movimiento"));
    x.writeStartElement(QStringLiteral("xsd:schema"));
    x.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    x.writeStartElement(QStringLiteral("xsd:element"));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("salida"));
    x.writeStartElement(QStringLiteral("xsd:complexType"));
    x.writeStartElement(QStringLiteral("xsd:sequence"));
    for (int c = 0; c < rows.columnCount(); ++c) {
        x.writeEmptyElement(QStringLiteral("xsd:element"));
        x.writeAttribute(QStringLiteral("name"), rows.columns().at(c));
        // The type of each column is judged from the first row alone; with no rows, every column
        // is declared a string.
        x.writeAttribute(QStringLiteral("type"), rows.isEmpty() ? QStringLiteral("xsd:string") : xmlType(rows.value(0, c)));
    }
    // These four calls close the sequence, the complex type, the element and the schema, in that
    // order, so that the rows land directly under the root.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    for (int r = 0; r < rows.rowCount(); ++r) {
        x.writeStartElement(QStringLiteral("salida"));
        for (int c = 0; c < rows.columnCount(); ++c) {
            const Value v = rows.value(r, c);
            // Dates are written in ISO form to agree with the dateTime type of the schema,
            // whatever the regional settings; other values go out as trimmed text.
            const QString t = v.isDate() ? v.toDateTime().toString(Qt::ISODate) : v.toString().trimmed();
            x.writeTextElement(rows.columns().at(c), t);
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return text;
}

// Needs no connection: it repackages what gather collected, and only the type description comes
// from the caller.
ReportVariables MovementPrint::variables(const PrintData& data, const QString& typeDescription) {
    ReportVariables v;
    v.set(QStringLiteral("vpbc_destipodoc"), typeDescription.trimmed());
    v.set(QStringLiteral("cnomusuari"), data.creator);
    v.set(QStringLiteral("lcXML"), data.lcXML);
    return v;
}

}  // namespace movements
