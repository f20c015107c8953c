#pragma once
// The member search of the inquiry: the framework's search window with the members'
// settings, shown as a window of its own while no member is shown. Its accept runs the
// inquiry's accept sequence (the window stays when that stops); Esc or its exit button
// closes the whole screen. On return from a member its list is read again.
#include "clases/search/BUSQUEDAS.h"

#include "MemberInquiryLoad.h"

class asfpconaso;

class frmbuscaasociad : public BUSQUEDAS {
    Q_OBJECT
public:
    explicit frmbuscaasociad(asfpconaso* inquiry);

    // The settings for the installation (the heading, columns, order and filters).
    // `activeOnly` is client 0031's answer.
    void configureFor(inquiry::MemberInquiryLoad& load, bool activeOnly);
    // Shows the window: the first time with its settings (client 0031's question
    // first), afterwards with the list read again.
    void present(inquiry::MemberInquiryLoad load, bool refresh = false);

    void accept() override;
    void reject() override;

private:
    asfpconaso* m_inquiry;
    bool m_configured = false;
};
