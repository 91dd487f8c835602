// Port to the progress window: two bars (overall and current step) and a caption line.
#pragma once

#include <string>

namespace tavel::base {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void setOverall(int position, int maximum) = 0;
    virtual void setStep(int position, int maximum) = 0;
    virtual void setText(const std::string& utf8) = 0;
};

// Progress that shows nothing (CLI, tests).
class NullProgress : public Progress {
public:
    void setOverall(int, int) override {}
    void setStep(int, int) override {}
    void setText(const std::string&) override {}
};

} // namespace tavel::base
