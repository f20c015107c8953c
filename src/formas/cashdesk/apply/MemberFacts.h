#pragma once
// The receipt's member as its lines read it: the employer, the payroll type's calendar
// flag, payment days and days a year, and whether the employer leaves its instalments in
// transit to the payroll (considera_planitran), for the member's own employer and for
// the employer the capture names. Read once per receipt, on first use, inside the
// receipt's transaction, so every line of the receipt sees the same answer and a receipt
// of many lines pays for one read.
#include "formas/cashdesk/amounts/LineAmounts.h"   // CurrentLine

#include <QString>
#include <optional>

class Connection;

namespace cashdesk::apply {

class MemberFacts {
public:
    // `captureEmployer`: the employer of the capture's header, whose in-transit setting
    // the loan lines take; it is read with the member's row.
    MemberFacts(Connection& c, QString member, QString captureEmployer = {})
        : m_c(c), m_member(std::move(member)), m_captureEmployer(captureEmployer.trimmed()) {}

    struct Facts {
        bool found = false;   // the member's row is there
        QString employer;     // asmaestras.cinstuasoc
        QString ccalcperio;   // the payroll type's calendar flag; empty without a type
        int nnumerdias = 0;   // its days between payments
        int ndiasxano = 0;    // its days a year
        bool employerTransit = false;          // the employer's asinttrab.cconsitran is "S"
        bool captureEmployerTransit = false;   // the same of the capture's employer
    };
    // The member's row and payroll type; nullptr when the read failed (the engine's text
    // in *error).
    const Facts* facts(QString* error);
    // considera_planitran for `line`, from the same read: the employer's word; a credit
    // or certificate line from a draft answers with its own mark.
    bool transitCounted(const CurrentLine& line);
    // The capture's employer (trimmed), whose setting captureEmployerTransit holds.
    const QString& captureEmployer() const { return m_captureEmployer; }

private:
    Connection& m_c;
    QString m_member;
    QString m_captureEmployer;
    std::optional<Facts> m_facts;
};

}  // namespace cashdesk::apply
