#pragma once

// What a cloud request object is busy with: an upload (with its registration)
// or a copy. While it is busy, pastes and uploads wait.
namespace FileView {
enum Status
{
    Idle = 0,
    Uploading = 1,
    Copying = 2,
};
} // namespace FileView
