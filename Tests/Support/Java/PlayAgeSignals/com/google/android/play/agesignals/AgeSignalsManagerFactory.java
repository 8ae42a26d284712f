package com.google.android.play.agesignals;

import com.gameruntime.player.Context;

/** Stub of the platform's age-signals factory. */
public final class AgeSignalsManagerFactory {
    private static volatile boolean returnsNothing;

    private AgeSignalsManagerFactory() {}

    public static AgeSignalsManager create(Context context) {
        if (context == null) throw new IllegalArgumentException("context is null");
        return returnsNothing ? null : new AgeSignalsManager();
    }

    /** Test hook: make create answer null. */
    public static void stubReturnsNothing(boolean value) { returnsNothing = value; }
}
