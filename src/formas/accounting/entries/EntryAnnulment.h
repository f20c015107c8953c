#pragma once
// anular_asiento: a provisional journal entry annulled by entry type and number, with a
// text saying why, inside the caller's transaction (a process that reverses what the
// entry stood for annuls it together with the rest, or not at all).
//
// Journal entries keep no annulled state: an entry not yet posted (status "N") is
// removed with its lines through JournalEntryWriter::remove, and the annulment is kept in
// the audit log (action "3", the entry's type and number as the old value, the text as
// the new one), so it leaves its trace where the other deletions do. A posted entry, or
// one not found, is refused and nothing changes. A refusal answers false with its
// message in prp_mensaje, for the caller to show after its rollback.
//
// Processes take the interface, so their tests can give an annulment that fails.
#include <QString>

class Connection;

class EntryAnnulment {
public:
    virtual ~EntryAnnulment() = default;
    virtual bool anular_asiento(const QString& ctipasient, const QString& cnumasient, const QString& text) = 0;
    QString prp_mensaje;
};

class JournalEntryAnnulment : public EntryAnnulment {
public:
    // `screen` names who annulled in the audit line.
    JournalEntryAnnulment(Connection& c, QString screen) : m_c(c), m_screen(std::move(screen)) {}
    bool anular_asiento(const QString& ctipasient, const QString& cnumasient, const QString& text) override;

private:
    Connection& m_c;
    QString m_screen;
};
