// Программа на C++17, переведённая из схемы алгоритма.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

using real = long double;  // вещ: 80-битные числа, как у тренажёра

// Значение, как его показывает тренажёр: 8 значащих цифр.
std::string fmt(real x)
{
    if (x == 0)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.7Le", x);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::string shown;
    if (exponent >= -4 && exponent < 8) {
        std::snprintf(text, sizeof text, "%.*Lf", exponent < 7 ? 7 - exponent : 0, x);
        shown = text;
        if (shown.find('.') == std::string::npos)
            return shown;
    } else {
        shown.assign(text, std::strchr(text, 'e'));
    }
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    if (exponent >= -4 && exponent < 8)
        return shown;
    return shown + "E" + std::to_string(exponent);
}

// Целое значение: введённое число, округлённое до целого.
long long readWhole()
{
    real x = 0;
    std::cin >> x;
    return std::llrint(x);
}

int main()
{
    long long X{};  // цел
    real Y{};  // вещ
    real Z{};  // вещ
    X = readWhole();
    Y = 5.5L;
    Z = X + Y;
    std::cout << "Z = " << fmt(Z) << '\n';
    return 0;
}
