#pragma once

// Where a minimised window draws its icon in its client area: centred, an
// odd pixel left over going to the left and top margins, by a signed
// division that truncates toward zero (a client smaller than the icon holds
// its middle part).
struct IconOrigin {
    int x;
    int y;
};

constexpr IconOrigin centredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
