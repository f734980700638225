#pragma once

#include "platform/modal_seam.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace zw::testing {

// Plays the person in front of the program for one test: answers the boxes
// and dialogs the test expects, in order, and fails the test for any it did
// not expect and, when it ends, for any expected one that was not asked.
class ModalScript : public platform::ModalInterceptor {
  public:
    using Check = std::function<void(const platform::ModalRequest&)>;

    ModalScript() : guard_(*this) {}
    ~ModalScript() override {
        for (const Expected& e : expected_) {
            ADD_FAILURE() << "expected but never asked: " << e.what.toStdString();
        }
    }

    // A message box whose text contains textPart, answered with result;
    // check (optional) looks at the request or the program while it is open.
    ModalScript& ExpectMessage(const QString& textPart, int result, Check check = {}) {
        Expected e;
        e.kind = platform::ModalRequest::Kind::Message;
        e.what = QStringLiteral("message containing \"%1\"").arg(textPart);
        e.textPart = textPart;
        e.answer.result = result;
        e.check = std::move(check);
        expected_.push_back(std::move(e));
        return *this;
    }

    // A form shown modally, identified by its caption; answer (optional) may
    // work with the form and returns its modal result.
    ModalScript& ExpectForm(const QString& caption, std::function<int(QDialog*)> answer) {
        Expected e;
        e.kind = platform::ModalRequest::Kind::Form;
        e.what = QStringLiteral("form \"%1\"").arg(caption);
        e.textPart = caption;
        e.form = std::move(answer);
        expected_.push_back(std::move(e));
        return *this;
    }

    // An open or save dialog (kind OpenFile or SaveFile), answered with the
    // file chosen, or cancelled when chosen is empty; check (optional) looks
    // at the request: proposal, filter, options.
    ModalScript& ExpectFileDialog(platform::ModalRequest::Kind kind, const QString& chosen,
                                  Check check = {}) {
        Expected e;
        e.kind = kind;
        e.what = kind == platform::ModalRequest::Kind::OpenFile ? QStringLiteral("open dialog")
                                                                : QStringLiteral("save dialog");
        e.answer.result = chosen.isEmpty() ? platform::mrCancel : platform::mrOk;
        e.answer.fileName = chosen;
        e.check = std::move(check);
        expected_.push_back(std::move(e));
        return *this;
    }

    // Everything that was asked, in order.
    const std::vector<platform::ModalRequest>& Asked() const { return asked_; }

    platform::ModalAnswer Answer(const platform::ModalRequest& request) override {
        asked_.push_back(request);
        const QString seen =
            request.kind == platform::ModalRequest::Kind::Message ? request.text : request.caption;
        if (expected_.empty() || expected_.front().kind != request.kind ||
            !seen.contains(expected_.front().textPart)) {
            ADD_FAILURE() << "not expected: " << seen.toStdString()
                          << (expected_.empty()
                                  ? std::string()
                                  : " (expected " + expected_.front().what.toStdString() + ")");
            return {}; // like a cancel
        }
        Expected e = std::move(expected_.front());
        expected_.pop_front();
        if (e.check) {
            e.check(request);
        }
        if (e.form) {
            e.answer.result = e.form(static_cast<QDialog*>(request.window));
        }
        return e.answer;
    }

  private:
    struct Expected {
        platform::ModalRequest::Kind kind;
        QString what;
        QString textPart;
        platform::ModalAnswer answer;
        Check check;
        std::function<int(QDialog*)> form;
    };

    std::deque<Expected> expected_;
    std::vector<platform::ModalRequest> asked_;
    platform::ScopedModalInterceptor guard_;
};

} // namespace zw::testing
