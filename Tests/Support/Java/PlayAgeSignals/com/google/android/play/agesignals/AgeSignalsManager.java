package com.google.android.play.agesignals;

/** Stub of the platform's age-signals client: only its existence matters here. */
public final class AgeSignalsManager {
    AgeSignalsManager() {}
}
