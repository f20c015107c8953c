/*
 * Finds the date range of the current accounting period and hands it over as XML text, which
 * readPeriod turns back into dates. periodoactual loads the accounting parameters first, then
 * takes the range from them or from the period table; both ways end in toXml, whose element names
 * and date format readPeriod has to match. A failed call returns an empty text and leaves its
 * reason in cmensaje.
 */
#include "Contabilidad.h"

#include "db/Connection.h"
#include "services/AccountingPeriod.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString Contabilidad::toXml(const QDateTime& start, const QDateTime& end) {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("VFPData"));
    w.writeStartElement(QStringLiteral("periodo"));
    w.writeTextElement(QStringLiteral("dfechainic"), start.toString(Qt::ISODateWithMs));
    w.writeTextElement(QStringLiteral("dfechafina"), end.toString(Qt::ISODateWithMs));
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

QString Contabilidad::periodoactual(int periodKind) {
    // Cleared first, so that the reason of an earlier failed call does not outlive it.
    cmensaje.clear();
    AccountingPeriod period;
    const AccountingPeriod::Load load = period.load(m_c);
    if (load != AccountingPeriod::Load::Ok) {
        cmensaje = QStringLiteral("No fue posible consultar los parámetros contables.");
        if (load == AccountingPeriod::Load::Failed) cmensaje += QStringLiteral("\n\n") + period.error();
        return {};
    }
    const AccountingParameters& p = period.parameters();
    if (periodKind == 1) {
        const QDate first = period.currentMonthStart(), last = period.currentMonthEnd();
        if (!first.isValid() || !last.isValid()) {
            cmensaje = QStringLiteral("El mes contable %1 no forma un mes del período fiscal").arg(p.cmesconact);
            return {};
        }
        return toXml(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59)));
    }
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT d.dfechainic, d.dfechafina FROM codetaperi d"
                                 " JOIN coperiodos y ON y.nano = d.nano WHERE d.nano = ? AND d.cperiodo = ?"),
                  {p.ciniperiod.trimmed().toInt(), p.cmesconact.trimmed()}, &row)) {
        cmensaje = QStringLiteral("No fue posible consultar los períodos contables definidos en el sistema.\n\n") +
                   m_c.lastError();
        return {};
    }
    // The join also drops a period whose year is not listed in coperiodos, so that case ends here
    // too.
    if (row.rowCount() == 0) {
        cmensaje = QStringLiteral("No se encontró el período contable definido para el cierre.");
        return {};
    }
    return toXml(row.value(0, 0).toDateTime(), row.value(0, 1).toDateTime());
}

bool Contabilidad::readPeriod(const QString& xml, QDateTime* start, QDateTime* end) {
    QXmlStreamReader r(xml);
    QDateTime s, e;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("dfechainic"))
            s = QDateTime::fromString(r.readElementText(), Qt::ISODateWithMs);
        else if (r.name() == QLatin1String("dfechafina"))
            e = QDateTime::fromString(r.readElementText(), Qt::ISODateWithMs);
    }
    // The outputs are written only once both dates have parsed: on false the caller's variables
    // keep their values. Either pointer may be null.
    if (r.hasError() || !s.isValid() || !e.isValid()) return false;
    if (start) *start = s;
    if (end) *end = e;
    return true;
}
