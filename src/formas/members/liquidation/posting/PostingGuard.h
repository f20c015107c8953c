#pragma once
// What keeps a projection of the liquidation from writing: every writer of the posting
// asks the guard first. In a firm run (inside the run's transaction) it lets every write
// through; in a projection it refuses each one, records which writer asked and fails the
// posting, so a projection that would write is a failed projection, never a written one.
// The custody instances and snapshot the product reload makes are the loader's own and do
// not pass through here.
#include <QString>
#include <QStringList>

namespace members::liquidation {

class PostingGuard {
public:
    explicit PostingGuard(bool firm) : m_firm(firm) {}

    bool firm() const { return m_firm; }
    // True when `writer` may write now; false (and recorded) in a projection.
    bool mayWrite(const QString& writer) {
        if (m_firm) return true;
        m_refused << writer;
        return false;
    }
    // The writers a projection asked for, in order: empty after a sound projection.
    const QStringList& refused() const { return m_refused; }

    static QString refusedMessage(const QString& writer) {
        return QStringLiteral("La proyección de la liquidación no puede escribir en la base de datos (%1).").arg(writer);
    }

private:
    bool m_firm;
    QStringList m_refused;
};

}  // namespace members::liquidation
