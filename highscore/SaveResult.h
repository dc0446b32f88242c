// SPDX-License-Identifier: MIT
#ifndef SAVERESULT_H
#define SAVERESULT_H

#include <string>
#include <utility>

// What became of a save of the highscore table: saved, or not and why, in
// words for the log. Plain data with no system call in it: each platform's
// store says why in its own terms, and the highscore screen reads it alike.
// Owns its reason.
class SaveResult {
public:
    static SaveResult saved() { return SaveResult(true, std::string()); }
    static SaveResult failed(std::string reason) { return SaveResult(false, std::move(reason)); }

    bool isSaved() const { return saved_; }
    explicit operator bool() const { return saved_; }
    // Empty when saved.
    const std::string& getReason() const { return reason; }

private:
    SaveResult(bool saved, std::string reason) : saved_(saved), reason(std::move(reason)) {}

    bool saved_;
    std::string reason;
};

#endif
