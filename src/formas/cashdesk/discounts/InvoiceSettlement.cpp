/*
 * Turns the rows of a cursor into one XML text with its schema, and supplies a settlement class
 * that refuses. The XML is built in memory in two passes over the columns: first the schema, whose
 * types are taken from the values, then the data rows. The refusal travels as a false answer with
 * its text in prp_cmensaje, so a caller handles it like a settlement that failed.
 */
#include "InvoiceSettlement.h"

#include "db/Cursor.h"

#include <QXmlStreamWriter>

namespace cashdesk::discounts {

namespace {

class RefusingSettlement final : public InvoiceSettlement {
public:
    // Ignores its arguments and touches no data; the caller has to read prp_cmensaje after the
    // false answer.
    bool met_cancfactmora(const QString&, const QString&, const QString&, const QString&, const QString&,
                          const QDate&) override {
        prp_cmensaje = notAvailableMessage();
        return false;
    }
};

const QString kSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// The schema type of a column: that of its first value that is not null; text when all are.
QString columnType(const Cursor& rows, int column) {
    // Scans down the column until a value decides: null, null, 12.5 gives xsd:decimal, and rows
    // below that are not looked at.
    for (int r = 0; r < rows.rowCount(); ++r) {
        switch (rows.value(r, column).type()) {
        case Value::Type::Null: continue;
        case Value::Type::Integer: return QStringLiteral("xsd:long");
        case Value::Type::Decimal:
        case Value::Type::Double: return QStringLiteral("xsd:decimal");
        case Value::Type::Date: return QStringLiteral("xsd:date");
        case Value::Type::DateTime: return QStringLiteral("xsd:dateTime");
        case Value::Type::Text: return QStringLiteral("xsd:string");
        }
    }
    return QStringLiteral("xsd:string");
}

QString xmlText(const Value& v) {
    switch (v.type()) {
    case Value::Type::Date: return v.toDate().toString(Qt::ISODate);
    // The pattern drops milliseconds and writes the "T" that xsd:dateTime requires between date
    // and time.
    case Value::Type::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    default: return v.toString();
    }
}

}  // namespace

SettlementFactory refusingSettlements() {
    // Neither argument is used: an object comes back for whatever name is asked, so the caller
    // meets the refusal in met_cancfactmora and not as a class that could not be created.
    return [](Connection&, const QString&) -> std::unique_ptr<InvoiceSettlement> {
        return std::make_unique<RefusingSettlement>();
    };
}

QString notAvailableMessage() {
    return QStringLiteral("La cancelación de las facturas por descuento no está disponible en este sistema: el pago de"
                          " facturas no se aplicó.");
}

QString invoicesXml(const Cursor& rows, const QString& rowName) {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    const QString root = QStringLiteral("datos");
    w.writeStartElement(root);
    // Declares the xsd prefix on the root. The type attributes below carry it inside plain text
    // such as "xsd:long", which the writer does not resolve, so the prefix must be bound to this
    // exact name.
    w.writeNamespace(kSchemaNamespace, QStringLiteral("xsd"));
    w.writeStartElement(kSchemaNamespace, QStringLiteral("schema"));
    w.writeAttribute(QStringLiteral("id"), root);
    w.writeStartElement(kSchemaNamespace, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), root);
    w.writeStartElement(kSchemaNamespace, QStringLiteral("complexType"));
    w.writeStartElement(kSchemaNamespace, QStringLiteral("choice"));
    w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    w.writeStartElement(kSchemaNamespace, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), rowName);
    w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    w.writeStartElement(kSchemaNamespace, QStringLiteral("complexType"));
    w.writeStartElement(kSchemaNamespace, QStringLiteral("sequence"));
    for (int k = 0; k < rows.columnCount(); ++k) {
        w.writeEmptyElement(kSchemaNamespace, QStringLiteral("element"));
        w.writeAttribute(QStringLiteral("name"), rows.columns()[k]);
        w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("type"), columnType(rows, k));
    }
    // Six elements are open inside the schema: element, complexType, choice, element, complexType
    // and sequence. The column elements are written empty and need no end. A level added above
    // must be counted here, or the data rows would land inside the schema.
    for (int level = 0; level < 6; ++level) w.writeEndElement();   // sequence ... element
    w.writeEndElement();                                            // schema
    for (int r = 0; r < rows.rowCount(); ++r) {
        w.writeStartElement(rowName);
        for (int k = 0; k < rows.columnCount(); ++k) {
            const Value v = rows.value(r, k);
            // A null column is left out of its row, which the minOccurs of 0 in the schema
            // permits; an empty text is still written as an empty element.
            if (!v.isNull()) w.writeTextElement(rows.columns()[k], xmlText(v));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

}  // namespace cashdesk::discounts
