#pragma once

class HttpApi;

// The common-parameter JSON: nine keys, each sent as a request header of its name.
class HeaderJson
{
public:
    // Empty or invalid JSON adds nothing; otherwise all nine headers are set, a
    // missing or mistyped value as "" (texts) or "0" (numbers).
    static void apply(HttpApi &request, const char *json);
};
