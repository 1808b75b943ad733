#pragma once

// The main window's stored geometry; window type 0 is maximised.
struct WindowInfo
{
    int wndtype = 0;
    int wndwidth = 0;
    int wndheight = 0;
};
