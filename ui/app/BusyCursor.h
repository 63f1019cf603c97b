#pragma once

namespace quellmaro {

// The busy cursor over the whole application for as long as it lives, for work that keeps
// the window from answering for a moment; the cursor before it comes back after.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace quellmaro
