#pragma once

#include "IService.h"

// The per-user options kept in "option.ini": interface language and save mode.
class IUserOptionService : public IService
{
public:
    virtual int getLanguage() = 0;
    virtual int setLanguage(int language) = 0;
    virtual int getSaveDocMode() = 0;
    virtual int setSaveDocMode(int mode) = 0;

protected:
    ~IUserOptionService() = default;
};
