#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Statistic {

// One of the statistics page's charts of winning guess counts, as the
// statistics manager drives it: emptied, then filled from the stored results.
class StatisticChart : public platform::Behaviour {
public:
    virtual void ResetChart() = 0;
    // Reads the distribution from the statistics and shows it.
    virtual void Show() = 0;
};

}  // namespace Scripts::Statistic
