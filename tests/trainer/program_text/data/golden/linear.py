# Программа на Python 3, переведённая из схемы алгоритма.

def fmt(x):
    """Значение, как его показывает тренажёр: 8 значащих цифр."""
    if x == 0:
        return "0"
    mantissa, exponent = ("%.7e" % x).split("e")
    exponent = int(exponent)
    if -4 <= exponent < 8:
        text = "%.*f" % (max(0, 7 - exponent), x)
        return text.rstrip("0").rstrip(".") if "." in text else text
    return mantissa.rstrip("0").rstrip(".") + "E" + str(exponent)


def read_whole():
    """Целое значение: введённое число, округлённое до целого."""
    return round(float(input()))


X = read_whole()
Y = 5.5
Z = X + Y
print("Z = " + fmt(Z))
