/*
 * Replays the trace lines a run left and compares the outcome with the store found afterwards,
 * giving back the disagreements as text. afterRun passes the complete lines in order to line,
 * which holds a begun change in pending_ until its end, when apply moves it into committed_ and
 * the totals. A change still open when the lines run out is settled by what the store holds. The
 * totals and level marks carry over, so one object has to see a folder's runs in order, with none
 * left out.
 */
#include "crash/TraceCheck.h"

#include <algorithm>
#include <charconv>

namespace crash {

namespace {

// The pieces are views into the caller's text, so that text has to outlive them. Repeated, leading
// and trailing spaces give no empty words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) out.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

// The whole word has to be a decimal that fits 32 bits: "zero", "12x", "+5" and an empty word all
// fail. After a failure out may still have been written, as "12x" leaves 12 there.
bool number(std::string_view text, std::int32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

std::string describe(StoredProgress p) {
    return "Level " + std::to_string(p.level) + ", Diamonds " + std::to_string(p.diamonds);
}

} // namespace

// Gives a reference so that apply can write through it; an unknown key lands on a spare slot and
// cannot disturb the two real values.
std::int32_t& TraceCheck::committed(const std::string& key) {
    if (key == "Level") return committed_.level;
    if (key == "Diamonds") return committed_.diamonds;
    return unknown_;
}

// Called once a change counts as stored: at its end line, or from afterRun when the store took it
// though the end is missing. A change left out of here adds nothing to the totals.
void TraceCheck::apply(const Pending& pending) {
    for (const Change& c : pending.changes) {
        committed(c.key) = c.after;
        if (c.key != "Diamonds") continue;
        if (c.after > c.before) earned_ += c.after - c.before;
        if (c.after < c.before) paid_ += c.before - c.after;
    }
    ++commitCount_;
}

void TraceCheck::line(std::string_view text, std::vector<std::string>& faults) {
    const std::vector<std::string_view> w = words(text);
    if (w.empty() || w[0] == "run") return;
    const std::string quoted = "'" + std::string(text) + "'";
    if (w[0] == "begin") {
        if (!pending_.empty())
            faults.push_back(quoted + " began while '" + pending_.front().line + "' had not ended");
        // The unfinished change is dropped without being applied, so the next end closes the new
        // one.
        pending_.clear();
        Pending p{std::string(text), {}};
        // After "begin" and a name come triples of key, before and after. "begin skip Diamonds 250
        // 50 Level 2 3" has 8 words, and the 6 past the first two make two triples.
        if (w.size() < 5 || (w.size() - 2) % 3 != 0) {
            faults.push_back("unreadable trace line " + quoted);
            return;
        }
        for (std::size_t i = 2; i + 2 < w.size(); i += 3) {
            Change c{std::string(w[i]), 0, 0};
            if (!number(w[i + 1], c.before) || !number(w[i + 2], c.after)) {
                faults.push_back("unreadable trace line " + quoted);
                // Nothing is pending after this return, so the end line that follows is reported
                // as well.
                return;
            }
            if (c.key != "Level" && c.key != "Diamonds") faults.push_back(quoted + " names an unknown key");
            // A mismatch does not discard the change: its end still sets the committed value, so
            // the next begin is measured from there and one break in the chain is not reported
            // again at later begins.
            if (c.before != committed(c.key))
                faults.push_back(quoted + " began from " + c.key + " " + std::to_string(c.before) +
                                 " but the last commit left " + std::to_string(committed(c.key)));
            if (c.key == "Level" && c.after < c.before) faults.push_back(quoted + " lowers the level");
            if (c.key == "Diamonds" && c.after < 0) faults.push_back(quoted + " takes the balance below 0");
            p.changes.push_back(c);
        }
        pending_.push_back(std::move(p));
    } else if (w[0] == "end") {
        if (pending_.empty()) {
            faults.push_back("'end' with no change under way");
            return;
        }
        apply(pending_.front());
        pending_.clear();
    } else if (w[0] == "shown") {
        std::int32_t value = 0;
        if (w.size() != 4 || !number(w[3], value) || (w[2] != "Level" && w[2] != "Diamonds")) {
            faults.push_back("unreadable trace line " + quoted);
            return;
        }
        ++shownCount_;
        // Lower values pass, because a count-up to a stored 50 shows 1 on its way.
        const std::string key(w[2]);
        // Against what is committed: a change under way is not in the store yet.
        if (value > committed(key))
            faults.push_back(quoted + ": the screen showed " + key + " " + std::to_string(value) +
                             " while the store held " + std::to_string(committed(key)));
        if (key == "Level") highestShownLevel_ = std::max(highestShownLevel_, value);
    } else {
        faults.push_back("unreadable trace line " + quoted);
    }
}

std::vector<std::string> TraceCheck::afterRun(std::string_view runLines, StoredProgress store) {
    std::vector<std::string> faults;
    std::size_t start = 0;
    while (start < runLines.size()) {
        const std::size_t newline = runLines.find('\n', start);
        if (newline == std::string_view::npos) break; // cut short by the kill
        line(runLines.substr(start, newline - start), faults);
        start = newline + 1;
    }

    // Killed inside a commit: the store took all of that change or none of it.
    if (!pending_.empty()) {
        // Copied before the clear, which would destroy it; pending_ has to be empty before the
        // next run's lines arrive.
        const Pending p = pending_.front();
        pending_.clear();
        ++endedInsideCommit_;
        // Starts from the committed values so that a key the change does not name is expected to
        // stay as it was.
        StoredProgress after = committed_;
        for (const Change& c : p.changes) {
            if (c.key == "Level") after.level = c.after;
            if (c.key == "Diamonds") after.diamonds = c.after;
        }
        if (store.level == after.level && store.diamonds == after.diamonds) {
            // The end line never came, so the change is applied here; otherwise its diamonds would
            // be missing from the earned and paid totals checked below. When the store took none
            // of it, nothing is applied.
            apply(p);
            ++takenInsideCommit_;
        } else if (store.level != committed_.level || store.diamonds != committed_.diamonds) {
            faults.push_back("killed inside '" + p.line + "': the store holds " + describe(store) +
                             ", neither the whole change (" + describe(after) + ") nor none of it (" +
                             describe(committed_) + ")");
        }
    } else if (store.level != committed_.level || store.diamonds != committed_.diamonds) {
        faults.push_back("the store holds " + describe(store) + " but the run's last commit left " +
                         describe(committed_));
    }

    if (store.level < lastStoredLevel_)
        faults.push_back("\"Level\" fell from " + std::to_string(lastStoredLevel_) + " to " +
                         std::to_string(store.level));
    if (store.level < highestShownLevel_)
        faults.push_back("the screen showed level " + std::to_string(highestShownLevel_) +
                         " but the store holds " + std::to_string(store.level));
    // The totals are never reset to the store, so a difference found here is reported again after
    // later runs for as long as it lasts.
    if (store.diamonds != earned_ - paid_)
        faults.push_back("\"Diamonds\" is " + std::to_string(store.diamonds) + ", not " +
                         std::to_string(earned_) + " earned minus " + std::to_string(paid_) + " paid");

    // The next run starts from what the store really holds.
    committed_ = store;
    // Keeps the highest level seen, so a store that fell from 2 to 1 is still reported next time
    // if it stays at 1.
    lastStoredLevel_ = std::max(lastStoredLevel_, store.level);
    return faults;
}

} // namespace crash
