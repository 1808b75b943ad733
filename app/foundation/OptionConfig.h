#pragma once

// The values of "option.ini".
struct OptionConfig
{
    int language = 1; // 0 Simplified Chinese, 1 English
    int savepath = 1;
    int printoperate = 0;   // 0 close the print dialog after printing, 1 leave it open
    int printnumrecord = 0; // 0 do not record print quantities, 1 record them
    int printtablechecked = 0;
    int unitMeasurement = 0; // 0 millimetres, 1 inches
};
