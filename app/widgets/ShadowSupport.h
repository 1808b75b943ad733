#pragma once

// Whether the window system composes translucent windows, so that a frameless
// dialog can draw its own soft shadow in a transparent margin around its frame.
// Without a compositor such a margin would show black, so dialogs then keep a
// plain opaque frame. Decided once per process on first use (GUI thread only).
class ShadowSupport
{
public:
    static ShadowSupport &instance();

    bool hasTranslucentWindows() const { return m_translucent; }
    // For a platform whose answer the program knows better than the probe.
    void setTranslucentWindows(bool translucent) { m_translucent = translucent; }

private:
    ShadowSupport();
    ShadowSupport(const ShadowSupport &) = delete;
    ShadowSupport &operator=(const ShadowSupport &) = delete;

    bool m_translucent = false;
};
