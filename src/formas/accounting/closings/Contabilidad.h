#pragma once
// The accounting-period object: periodoactual answers the current accounting period as
// XML text of one row with dfechainic and dfechafina (ISO date-times), or an empty text
// with the reason in cmensaje. Kind 1: the current month of coparametr, from its first
// day at 00:00:00 to its last at 23:59:59. Other kinds: the period cmesconact of the year
// ciniperiod in codetaperi, its year listed in coperiodos.
#include <QDateTime>
#include <QString>

class Connection;

class Contabilidad {
public:
    explicit Contabilidad(Connection& c) : m_c(c) {}

    QString periodoactual(int periodKind);
    QString cmensaje;

    // Reads the row of a periodoactual answer. False when the text holds no row with both
    // dates.
    static bool readPeriod(const QString& xml, QDateTime* start, QDateTime* end);

private:
    static QString toXml(const QDateTime& start, const QDateTime& end);
    Connection& m_c;
};
