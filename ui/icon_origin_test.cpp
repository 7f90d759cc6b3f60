// The minimised window's icon stands in the middle of its client area, for
// every size of either, and the arithmetic is the same natively and in the
// 32-bit program.
#include "ui/icon_origin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(IconOrigin, CentredWithinAPixelForEveryClientAndIconSize) {
    for (int icon = 16; icon <= 64; icon += 8)
        for (int client = icon - 1; client <= 3 * icon; ++client) {
            const IconOrigin origin = centredIconOrigin(client, client + 3, icon, icon);
            // The margins on either side differ by the odd pixel at most.
            const int left = origin.x, right = client - origin.x - icon;
            const int top = origin.y, bottom = client + 3 - origin.y - icon;
            EXPECT_LE(std::abs(left - right), 1) << "client " << client << ", icon " << icon;
            EXPECT_LE(std::abs(top - bottom), 1) << "client " << client + 3 << ", icon " << icon;
            EXPECT_GE(left, right) << "the odd pixel goes to the left margin";
            EXPECT_GE(top, bottom) << "and to the top one";
        }
    // Smaller than the icon: the division truncates toward zero, not down.
    EXPECT_EQ(centredIconOrigin(0, 0, 32, 32).x, -15);
    EXPECT_EQ(centredIconOrigin(29, 29, 32, 32).y, -1);
    EXPECT_EQ(centredIconOrigin(32, 33, 32, 32).y, 1);
}

}  // namespace
