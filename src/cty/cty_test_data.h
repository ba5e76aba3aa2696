// A small cty.csv for the resolver's tests and fuzz target.
#pragma once

namespace quorvane {

// Lines of cty.csv, cut down to the prefixes and calls the cases below need.
inline constexpr const char* kCtyTestData =
    "S5,Slovenia,499,EU,15,28,46.00,-14.00,-1.0,S5;\n"
    "S2,Bangladesh,305,AS,22,41,24.12,-89.65,-6.0,S2 S3;\n"
    "E7,Bosnia-Herzegovina,501,EU,15,28,44.32,-17.57,-1.0,E7;\n"
    "E4,Palestine,510,AS,20,38,31.28,-34.27,-2.0,E4;\n"
    "KH4,Midway Island,174,OC,31,61,28.20,177.37,11.0,AH4 KH4 NH4 WH4;\n"
    "KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,AH6 KH6 NH6 WH6;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W K0(4)[7] W0(4)[7] =N2NL/MM(7);\n"
    "CE0Y,Easter Island,47,SA,12,14,-27.10,109.37,6.0,CA0 CB0 CE0;\n"
    "VP2V,British Virgin Islands,65,NA,8,11,18.73,64.57,4.0,VP2V;\n"
    "EA,Spain,281,EU,14,37,40.37,4.88,-1.0,EA EF =EF6;\n"
    "EA6,Balearic Islands,21,EU,14,37,39.60,-2.95,-1.0,EA6 EF6;\n"
    "3D2,Fiji,176,OC,32,56,-17.78,-177.92,-12.0,3D2;\n"
    "3D2/r,Rotuma Island,460,OC,32,56,-12.48,-177.08,-12.0,=3D2RR =3D2AG/P;\n"
    "F,France,227,EU,14,27,46.00,-2.00,-1.0,F;\n"
    "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,JA JH;\n"
    "I,Italy,248,EU,15,28,42.82,-12.58,-1.0,4U I;\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9;\n"
    "4U1U,United Nations HQ,289,NA,5,8,40.75,73.97,5.0,=4U1UN;\n"
    "VK,Australia,150,OC,30,55,-23.70,-132.33,-10.0,VK;\n"
    "VK0H,Heard Island,111,AF,39,68,-53.08,-73.50,-5.0,=VK0EK;\n"
    "BY,China,318,AS,24,44,36.00,-102.00,-8.0,B;\n"
    "BS7,Scarborough Reef,506,AS,27,50,15.08,-117.72,-8.0,=BS7H;\n"
    "VE,Canada,1,NA,5,9,44.35,78.75,5.0,VE;\n";

}  // namespace quorvane
