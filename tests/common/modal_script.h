#pragma once

#include "platform/modal_seam.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace zw::testing {

// Plays the person in front of the program for one test: answers the boxes
// and dialogs the test expects, in order, and fails the test for any it did
// not expect and, when it ends, for any expected one that was not asked.
// Every expectation may take a check that looks at the request (or at the
// program while the box is open) before the answer is given.
class ModalScript : public platform::ModalInterceptor {
  public:
    template <class Request> using Check = std::function<void(const Request&)>;

    ModalScript() : guard_(*this) {}
    ~ModalScript() override {
        for (const Expected& e : expected_) {
            ADD_FAILURE() << "expected but never asked: " << e.what.toStdString();
        }
    }

    // A message box whose text contains textPart, answered with result.
    ModalScript& ExpectMessage(const QString& textPart, int result,
                               Check<platform::MessageRequest> check = {}) {
        return Expect<platform::MessageRequest>(
            QStringLiteral("message containing \"%1\"").arg(textPart),
            [textPart](const platform::MessageRequest& r) { return r.text.contains(textPart); },
            [result, check](const platform::MessageRequest& r) {
                if (check) {
                    check(r);
                }
                return result;
            });
    }

    // The open or the save dialog, answered with the file chosen, or
    // cancelled when chosen is empty.
    ModalScript& ExpectOpenDialog(const QString& chosen, Check<platform::FileRequest> check = {}) {
        return ExpectFileDialog(platform::FileRequest::Mode::Open, chosen, std::move(check));
    }
    ModalScript& ExpectSaveDialog(const QString& chosen, Check<platform::FileRequest> check = {}) {
        return ExpectFileDialog(platform::FileRequest::Mode::Save, chosen, std::move(check));
    }

    // The font dialog, answered with the font (and colour) chosen, or
    // cancelled for none.
    ModalScript& ExpectFontDialog(std::optional<platform::FontChoice> chosen,
                                  Check<platform::FontRequest> check = {}) {
        return Expect<platform::FontRequest>(
            QStringLiteral("font dialog"), [](const platform::FontRequest&) { return true; },
            [chosen, check](const platform::FontRequest& r) {
                if (check) {
                    check(r);
                }
                return chosen;
            });
    }

    // The print dialog; answer may set up the request's printer as a person
    // would choose and returns mrOk or mrCancel.
    ModalScript& ExpectPrintDialog(std::function<int(const platform::PrintRequest&)> answer) {
        return Expect<platform::PrintRequest>(
            QStringLiteral("print dialog"), [](const platform::PrintRequest&) { return true; },
            std::move(answer));
    }

    // A form shown modally, identified by its caption; answer may work with
    // the form and returns its modal result.
    ModalScript& ExpectForm(const QString& caption, std::function<int(QDialog*)> answer) {
        return Expect<platform::FormRequest>(
            QStringLiteral("form \"%1\"").arg(caption),
            [caption](const platform::FormRequest& r) { return r.caption.contains(caption); },
            [answer](const platform::FormRequest& r) { return answer(r.form); });
    }

    // Everything that was asked, in order.
    const std::vector<platform::ModalRequest>& Asked() const { return asked_; }

    int Answer(const platform::MessageRequest& request) override {
        return Take(request, request.text, int(platform::mrCancel));
    }
    std::optional<QString> Answer(const platform::FileRequest& request) override {
        return Take(request, request.caption, std::optional<QString>());
    }
    std::optional<platform::FontChoice> Answer(const platform::FontRequest& request) override {
        return Take(request, QStringLiteral("font dialog"), std::optional<platform::FontChoice>());
    }
    int Answer(const platform::PrintRequest& request) override {
        return Take(request, QStringLiteral("print dialog"), int(platform::mrCancel));
    }
    int Answer(const platform::FormRequest& request) override {
        return Take(request, request.caption, int(platform::mrCancel));
    }

  private:
    // One expected interaction: which kind, whether a request of that kind
    // is the one meant, and the answer to give.
    struct Expected {
        QString what;
        std::function<bool(const platform::ModalRequest&)> matches;
        std::function<void(const platform::ModalRequest&, void* answer)> answer;
    };

    template <class Request>
    ModalScript& Expect(QString what, std::function<bool(const Request&)> matches,
                        std::function<typename Request::Answer(const Request&)> answer) {
        Expected e;
        e.what = std::move(what);
        e.matches = [matches](const platform::ModalRequest& r) {
            const auto* request = std::get_if<Request>(&r);
            return request && matches(*request);
        };
        e.answer = [answer](const platform::ModalRequest& r, void* out) {
            *static_cast<typename Request::Answer*>(out) = answer(std::get<Request>(r));
        };
        expected_.push_back(std::move(e));
        return *this;
    }

    ModalScript& ExpectFileDialog(platform::FileRequest::Mode mode, const QString& chosen,
                                  Check<platform::FileRequest> check) {
        const bool open = mode == platform::FileRequest::Mode::Open;
        return Expect<platform::FileRequest>(
            open ? QStringLiteral("open dialog") : QStringLiteral("save dialog"),
            [mode](const platform::FileRequest& r) { return r.mode == mode; },
            [chosen, check](const platform::FileRequest& r) -> std::optional<QString> {
                if (check) {
                    check(r);
                }
                return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
            });
    }

    // The next expected answer when request is the one expected; otherwise a
    // failure and unexpected, like a cancel.
    template <class Request, class Answer>
    Answer Take(const Request& request, const QString& seen, Answer unexpected) {
        // A copy of its own: an answer may raise further boxes, which grow asked_.
        const platform::ModalRequest asked(request);
        asked_.push_back(asked);
        if (expected_.empty() || !expected_.front().matches(asked)) {
            ADD_FAILURE() << "not expected: " << seen.toStdString()
                          << (expected_.empty()
                                  ? std::string()
                                  : " (expected " + expected_.front().what.toStdString() + ")");
            return unexpected;
        }
        Expected e = std::move(expected_.front());
        expected_.pop_front();
        Answer answer = unexpected;
        e.answer(asked, &answer);
        return answer;
    }

    std::deque<Expected> expected_;
    std::vector<platform::ModalRequest> asked_;
    platform::ScopedModalInterceptor guard_;
};

} // namespace zw::testing
