/*
 * A test queues replies beforehand, the code under test takes them oldest first, one per request,
 * and counters show how often it asked.
 */
#pragma once
// The CredentialsPrompt of the tests: answers from queues; an empty queue means the user
// gave up.
#include "app/CredentialsPrompt.h"

#include <QPair>
#include <deque>

class ScriptedPrompt : public CredentialsPrompt {
public:
    void addNewPassword(const QString& a, const QString& b) { m_new.push_back({a, b}); }
    void addSignIn(const QString& user, const QString& password) { m_signIn.push_back({user, password}); }
    int newPasswordAsked() const { return m_newAsked; }
    int signInAsked() const { return m_signInAsked; }

    bool newPassword(QString* password, QString* repeated) override {
        // Counted before the queue is looked at, so giving up counts too: one queued pair and two
        // calls leave the count at 2.
        ++m_newAsked;
        if (m_new.empty()) return false;
        // Copies the pair out before the pop destroys it; both pointers must be valid.
        std::tie(*password, *repeated) = m_new.front();
        m_new.pop_front();
        return true;
    }
    bool signIn(QString* user, QString* password) override {
        ++m_signInAsked;
        if (m_signIn.empty()) return false;
        std::tie(*user, *password) = m_signIn.front();
        m_signIn.pop_front();
        return true;
    }

private:
    std::deque<std::pair<QString, QString>> m_new, m_signIn;
    int m_newAsked = 0, m_signInAsked = 0;
};
